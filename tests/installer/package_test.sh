#!/usr/bin/env bash
# scripts/package.sh as a release would run it: unsigned without a
# certificate (and saying so), refused with half a signing setup, signed with
# a throwaway certificate, and the same bytes when rebuilt elsewhere, later,
# under another zone and umask. Leaves the signed packages, and the zip's
# contents under portable/, in OUT for the Wine tests.
#   package_test.sh OUT BUILD_DIR
# The packages are built in trees of their own beside BUILD_DIR (ccache makes
# them cheap), never in BUILD_DIR, whose programs other tests may be running.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
build=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
# Two trees beside BUILD_DIR, at its depth, so that ccache serves their objects.
tree=$(mktemp -d "$(dirname "$build")/package-test.XXXXXX")
other_tree=$(mktemp -d "$(dirname "$build")/package-test-elsewhere.XXXXXX")
trap 'rm -rf "$work" "$tree" "$other_tree"' EXIT
rm -rf "$out"
unset KRVL_SIGN_CERT KRVL_SIGN_KEY KRVL_SIGN_PASS KRVL_SIGNATURES SOURCE_DATE_EPOCH
package() {  # package TREE DIST: scripts/package.sh, its output in DIST.log
  KRVL_BUILD_DIR="$1" KRVL_DIST_DIR="$2" "$root/scripts/package.sh" >"$2.log" 2>&1
}
# The PE header's time stamp of a Windows program, as a decimal number.
pe_time() {
  local header
  header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -t u4 -j $((header + 8)) -N 4 "$1" | tr -d ' '
}

# Half a signing setup is a mistake, not a reason to ship unsigned.
if KRVL_SIGN_CERT=/nonexistent package "$tree" "$work/half" || [ -e "$work/half" ]; then
  fail "a certificate without a key was not refused"
fi

package "$tree" "$work/unsigned" || { cat "$work/unsigned.log"; fail "unsigned build failed"; }
grep -q unsigned "$work/unsigned.log" || fail "the unsigned build does not say so"
for f in "$work"/unsigned/*.exe; do
  osslsigncode verify -in "$f" >/dev/null 2>&1 && fail "$f is signed"
done
(cd "$work/unsigned" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
names=$(cut -c67- "$work/unsigned/SHA256SUMS" | tr '\n' ' ')
[[ $names =~ ^krvl-scheme\.exe\ krvl-scheme-[0-9.]+-setup\.exe\ krvl-scheme-[0-9.]+-portable\.zip\ $ ]] ||
  fail "SHA256SUMS lists: $names"
epoch=$(git -C "$root" log -1 --format=%ct)
[ "$(pe_time "$work/unsigned/krvl-scheme.exe")" = "$epoch" ] || fail "the exe is not stamped with the commit's time $epoch"
grep -q "^Build time: $epoch " "$work/unsigned/BUILDINFO" || fail "BUILDINFO lacks the build time"
grep -q "^Commit: $(git -C "$root" rev-parse HEAD)" "$work/unsigned/BUILDINFO" || fail "BUILDINFO lacks the commit"
grep -q "^QR encoder source: qr-code-generator_.* sha256 [0-9a-f]\{64\}$" "$work/unsigned/BUILDINFO" ||
  fail "BUILDINFO lacks the QR encoder's source: $(cat "$work/unsigned/BUILDINFO")"
# No folder of the checkout, the build or the staging reaches the exe, nor a
# source file's name (a __FILE__).
for text in "$(strings -a -n 5 "$work/unsigned/krvl-scheme.exe")" "$(strings -a -n 5 -e l "$work/unsigned/krvl-scheme.exe")"; do
  leak=$(grep -E -m 3 "$root|$tree|$other_tree|/tmp/|\.(cpp|hpp|h|rc)\b" <<<"$text")
  [ -z "$leak" ] || fail "a path in the exe: $leak"
done

# Elsewhere (another tree and dist folder), later, in another zone and
# umask: the same bytes.
mkdir -p "$work/again"
(umask 077; TZ=Pacific/Kiritimati package "$other_tree" "$work/again/dist") ||
  { cat "$work/again/dist.log"; fail "the second unsigned build failed"; }
cmp -s "$work/unsigned/SHA256SUMS" "$work/again/dist/SHA256SUMS" ||
  fail "rebuilt, the packages differ: $(diff "$work/unsigned/SHA256SUMS" "$work/again/dist/SHA256SUMS")"
cmp -s "$work/unsigned/BUILDINFO" "$work/again/dist/BUILDINFO" || fail "rebuilt, BUILDINFO differs"

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=KRVL throwaway signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null ||
  fail "no throwaway certificate"
KRVL_SIGN_CERT="$work/cert.pem" KRVL_SIGN_KEY="$work/key.pem" package "$tree" "$out" ||
  { cat "$out.log"; fail "signed build failed"; }
grep -q unsigned "$out.log" && fail "the signed build says it is unsigned"
rm -f "$out.log"

setups=("$out"/krvl-scheme-*-setup.exe)
zips=("$out"/krvl-scheme-*-portable.zip)
[ ${#setups[@]} -eq 1 ] && [ -f "${setups[0]}" ] || fail "not one setup: ${setups[*]}"
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "not one zip: ${zips[*]}"
version=${setups[0]##*/krvl-scheme-}
version=${version%-setup.exe}
[ "${zips[0]}" = "$out/krvl-scheme-$version-portable.zip" ] || fail "the zip's version differs: ${zips[0]}"

entries=$(unzip -Z1 "${zips[0]}" | tr '\n' ' ')
[ "$entries" = "krvl-scheme.exe README.txt " ] || fail "the zip holds: $entries"
unzip -q "${zips[0]}" -d "$out/portable" || fail "the zip does not extract"
grep -q "$version" "$out/portable/README.txt" || fail "the read-me does not name version $version"

for f in "${setups[0]}" "$out/portable/krvl-scheme.exe" "$out/krvl-scheme.exe"; do
  verify=$(osslsigncode verify -CAfile "$work/cert.pem" -in "$f" 2>&1)
  grep -q "Signature verification: ok" <<<"$verify" || fail "$f: signature not verified: $verify"
  grep -q "Message digest algorithm *: SHA256" <<<"$verify" || fail "$f: not SHA-256: $verify"
  grep -q "Timestamp is not available" <<<"$verify" || fail "$f: carries a timestamp"
done

# A signed exe without its signature is the reproducible unsigned one.
for f in "$out/krvl-scheme.exe" "$out/portable/krvl-scheme.exe"; do
  osslsigncode remove-signature -in "$f" -out "$work/removed.exe" >/dev/null &&
    cmp -s "$work/removed.exe" "$work/unsigned/krvl-scheme.exe" || fail "$f without its signature differs"
  rm -f "$work/removed.exe"
done
cmp -s "$out/portable/README.txt" <(unzip -p "$work/unsigned/krvl-scheme-$version-portable.zip" README.txt) ||
  fail "the signed zip's read-me differs"
# The setup holds signed programs: with the signatures a signed build keeps,
# a rebuild without the key gives the signed release bit for bit.
[ -f "$out/signatures/uninstall.exe.p7s" ] || fail "the uninstaller's signature is not kept"
KRVL_SIGNATURES="$out/signatures" package "$tree" "$work/attached" || { cat "$work/attached.log"; fail "attaching failed"; }
cmp -s "$out/SHA256SUMS" "$work/attached/SHA256SUMS" ||
  fail "rebuilt with the signatures, the packages differ: $(diff "$out/SHA256SUMS" "$work/attached/SHA256SUMS")"

[ $failures -eq 0 ] && echo "package: all checks passed"
exit $((failures > 0))
