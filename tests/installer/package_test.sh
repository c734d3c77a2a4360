#!/usr/bin/env bash
# scripts/package.sh as a release would run it: unsigned without a
# certificate (and saying so), refused with half a signing setup, and signed
# with a throwaway certificate. Leaves the signed packages, and the zip's
# contents under portable/, in OUT for the Wine tests.
#   package_test.sh OUT
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
unset KRVL_SIGN_CERT KRVL_SIGN_KEY KRVL_SIGN_PASS

# Half a signing setup is a mistake, not a reason to ship unsigned.
if KRVL_SIGN_CERT=/nonexistent KRVL_DIST_DIR="$work/half" "$root/scripts/package.sh" >"$work/half.log" 2>&1 ||
   [ -e "$work/half" ]; then
  fail "a certificate without a key was not refused"
fi

KRVL_DIST_DIR="$work/unsigned" "$root/scripts/package.sh" >"$work/unsigned.log" 2>&1 || fail "unsigned build failed"
grep -q unsigned "$work/unsigned.log" || fail "the unsigned build does not say so"
for f in "$work"/unsigned/*-setup.exe; do
  osslsigncode verify -in "$f" >/dev/null 2>&1 && fail "$f is signed"
done

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=KRVL throwaway signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null ||
  fail "no throwaway certificate"
KRVL_SIGN_CERT="$work/cert.pem" KRVL_SIGN_KEY="$work/key.pem" KRVL_DIST_DIR="$out" "$root/scripts/package.sh" \
  >"$work/signed.log" 2>&1 || { cat "$work/signed.log"; fail "signed build failed"; }
grep -q unsigned "$work/signed.log" && fail "the signed build says it is unsigned"

setups=("$out"/krvl-scheme-*-setup.exe)
zips=("$out"/krvl-scheme-*-portable.zip)
[ ${#setups[@]} -eq 1 ] && [ -f "${setups[0]}" ] || fail "not one setup: ${setups[*]}"
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "not one zip: ${zips[*]}"
version=${setups[0]##*/krvl-scheme-}
version=${version%-setup.exe}
[ "${zips[0]}" = "$out/krvl-scheme-$version-portable.zip" ] || fail "the zip's version differs: ${zips[0]}"

entries=$(unzip -Z1 "${zips[0]}" | sort | tr '\n' ' ')
[ "$entries" = "README.txt krvl-scheme.exe " ] || fail "the zip holds: $entries"
unzip -q "${zips[0]}" -d "$out/portable" || fail "the zip does not extract"
grep -q "$version" "$out/portable/README.txt" || fail "the read-me does not name version $version"

for f in "${setups[0]}" "$out/portable/krvl-scheme.exe"; do
  verify=$(osslsigncode verify -CAfile "$work/cert.pem" -in "$f" 2>&1)
  grep -q "Signature verification: ok" <<<"$verify" || fail "$f: signature not verified: $verify"
  grep -q "Message digest algorithm *: SHA256" <<<"$verify" || fail "$f: not SHA-256: $verify"
  grep -q "Timestamp is not available" <<<"$verify" || fail "$f: carries a timestamp"
done

[ $failures -eq 0 ] && echo "package: all checks passed"
exit $((failures > 0))
