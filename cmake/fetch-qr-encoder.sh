#!/usr/bin/env bash
# Downloads the orig tarball of Debian's source package qr-code-generator into
# DEST with apt's own client, under a private apt configuration in WORK. Its
# deb-src entries are derived from the system's own apt sources, so no host
# name lives in the repository and the system's apt setup stays untouched.
# Usage: fetch-qr-encoder.sh WORK DEST
set -euo pipefail
work=$1
dest=$2
package=qr-code-generator

etc=$work/etc
rm -rf "$etc"
mkdir -p "$work"
# apt-get writes into the current folder: never the caller's (the source tree).
cd "$work"
mkdir -p "$etc/sources.list.d" "$etc/preferences.d" "$etc/apt.conf.d" \
  "$work/state/lists/partial" "$work/cache/archives/partial" "$dest"
: >"$etc/sources.list"

# One-line format: "deb [options] uri suite components" -> "deb-src ...".
derive_list() {
  sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$1"
}

# deb822 format: every enabled stanza whose Types has "deb" becomes a deb-src stanza.
derive_sources() {
  awk '
    function flush() {
      if (stanza != "" && hasdeb && enabled) printf "%s\n", stanza
      stanza = ""; hasdeb = 0; enabled = 1
    }
    BEGIN { enabled = 1 }
    /^[[:space:]]*$/ { flush(); next }
    /^[[:space:]]*#/ { next }
    tolower($1) == "types:" {
      for (i = 2; i <= NF; i++) if ($i == "deb") hasdeb = 1
      stanza = stanza "Types: deb-src\n"; next
    }
    tolower($1) == "enabled:" { if (tolower($2) == "no") enabled = 0; next }
    { stanza = stanza $0 "\n" }
    END { flush() }
  ' "$1"
}

[ -f /etc/apt/sources.list ] && derive_list /etc/apt/sources.list >>"$etc/sources.list"
n=0
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  derive_list "$f" >"$etc/sources.list.d/derived-$n.list"
  n=$((n + 1))
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  derive_sources "$f" >"$etc/sources.list.d/derived-$n.sources"
  n=$((n + 1))
done

apt_private=(
  -o "Dir::Etc=$etc"
  -o "Dir::Etc::sourcelist=$etc/sources.list"
  -o "Dir::Etc::sourceparts=$etc/sources.list.d"
  -o "Dir::Etc::preferences=$etc/preferences"
  -o "Dir::Etc::preferencesparts=$etc/preferences.d"
  -o "Dir::Etc::parts=$etc/apt.conf.d"
  # The system's keys, read only: entries without Signed-By are checked against them.
  -o "Dir::Etc::trusted=/etc/apt/trusted.gpg"
  -o "Dir::Etc::trustedparts=/etc/apt/trusted.gpg.d"
  -o "Dir::State=$work/state"
  -o "Dir::Cache=$work/cache"
  -o "APT::Sandbox::User=root"
)

# A source without source indexes fails its part of the update; the others
# still count, and the download below says whether the package was found.
apt-get "${apt_private[@]}" -q update || true
cd "$dest"
apt-get "${apt_private[@]}" -q source --download-only --tar-only "$package"
