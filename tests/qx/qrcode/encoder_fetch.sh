#!/usr/bin/env bash
# The build stops with a message that says what to do when the QR encoder
# cannot be fetched or does not match its pinned sha256. apt-get is replaced
# by a stub, so nothing is fetched and the system's apt is never called.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin"
# Whatever a stub or apt writes lands here, never in the source tree.
cd "$tmp"
fail() { echo "FAIL: $*" >&2; exit 1; }

configure() {  # configure CASE: the configure's output; its status in $tmp/status
  local status=0
  PATH="$tmp/bin:$PATH" cmake -S "$root" -B "$tmp/$1" -G Ninja -DKRVL_DEPS_DIR="$tmp/$1-deps" \
    >"$tmp/$1.log" 2>&1 || status=$?
  echo "$status" >"$tmp/status"
}

# No source package to be had.
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
for a; do [ "$a" = source ] && { echo "E: Unable to find a source package" >&2; exit 100; }; done
exit 0
STUB
chmod +x "$tmp/bin/apt-get"
configure unreachable
[ "$(cat "$tmp/status")" != 0 ] || fail "configure went on without the encoder"
grep -q "The QR encoder could not be fetched" "$tmp/unreachable.log" || fail "no message"
grep -q "dpkg-dev" "$tmp/unreachable.log" || fail "the message does not say what to do"
grep -q "Unable to find a source package" "$tmp/unreachable.log" || fail "apt's own words are not shown"

# A tarball that is not the pinned one.
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
for a; do [ "$a" = source ] && echo tampered | gzip >qr-code-generator_1.8.0.orig.tar.gz; done
exit 0
STUB
configure tampered
[ "$(cat "$tmp/status")" != 0 ] || fail "configure took a tarball that does not match"
grep -q "does not match the pinned sha256" "$tmp/tampered.log" || fail "no sha256 message"
[ -z "$(ls "$root"/*.orig.tar.* 2>/dev/null)" ] || fail "a tarball was written into the source tree"
echo ok
