#!/usr/bin/env bash
# Builds the setup and the portable zip under build/dist/ (KRVL_DIST_DIR puts
# them elsewhere). With KRVL_SIGN_CERT and KRVL_SIGN_KEY set, the exe, the
# uninstaller and the setup are signed; without, they are built unsigned.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=$(realpath -m "${KRVL_DIST_DIR:-build/dist}")

# The product facts, from the file the exe's version resource is made from.
rc=resources/app.rc.in
field() { sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"$/\1/p" "$rc"; }
version=$(sed -n 's/^#define KRVL_VERSION_TEXT "\(.*\)"$/\1/p' "$rc")
product=$(field ProductName)
publisher=$(field CompanyName)
copyright=$(field LegalCopyright)
if [ -z "$version" ] || [ -z "$product" ] || [ -z "$publisher" ]; then
  echo "package: no version, product or company name in $rc" >&2
  exit 1
fi

sign=()
if [ -n "${KRVL_SIGN_CERT:-}" ] && [ -n "${KRVL_SIGN_KEY:-}" ]; then
  sign=("$root/packaging/sign.sh")
elif [ -n "${KRVL_SIGN_CERT:-}${KRVL_SIGN_KEY:-}" ]; then
  echo "package: set both KRVL_SIGN_CERT and KRVL_SIGN_KEY, or neither" >&2
  exit 1
else
  echo "package: no code-signing certificate (KRVL_SIGN_CERT, KRVL_SIGN_KEY): building unsigned"
fi

if [ -f build/win/build.ninja ]; then
  cmake --build build/win --target krvl-scheme >/dev/null
else
  scripts/build.sh win
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp build/win/bin/krvl-scheme.exe "$stage/"
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$stage/krvl-scheme.exe" "$product"

mkdir -p "$dist"
setup="$dist/krvl-scheme-$version-setup.exe"
zip="$dist/krvl-scheme-$version-portable.zip"
rm -f "$setup" "$zip"
makensis -V2 -INPUTCHARSET UTF8 -DPRODUCT="$product" -DPUBLISHER="$publisher" -DCOPYRIGHT="$copyright" \
  -DVERSION="$version" -DEXE="$stage/krvl-scheme.exe" -DICON="$root/build/win/resources/krvl-scheme.ico" \
  -DOUTFILE="$setup" ${sign:+-DSIGN="${sign[0]}"} packaging/krvl-scheme.nsi
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$setup" "$product Setup"

# The read-me as Windows' Notepad reads it best: UTF-8 with a BOM, CRLF.
{ printf '\xEF\xBB\xBF'; sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/README.txt; } >"$stage/README.txt"
(cd "$stage" && zip -q -X "$zip" krvl-scheme.exe README.txt)
echo "package: $setup"
echo "package: $zip"
