#!/usr/bin/env bash
# Builds the setup and the portable zip under build/dist/ (KRVL_DIST_DIR puts
# them elsewhere, KRVL_BUILD_DIR builds in another tree than build/win), with
# SHA256SUMS and BUILDINFO beside them. Any clean clone of one commit gives
# the same bytes: the build time is the commit's (SOURCE_DATE_EPOCH overrides
# it), and no path or clock reaches an output.
# With KRVL_SIGN_CERT and KRVL_SIGN_KEY set, the exe, the uninstaller and the
# setup are signed and their signatures also kept under signatures/; with
# KRVL_SIGNATURES set to such a folder instead, those signatures are attached,
# which rebuilds a signed release bit for bit without its key.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=$(realpath -m "${KRVL_DIST_DIR:-build/dist}")
build=$(realpath -m "${KRVL_BUILD_DIR:-build/win}")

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

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
    echo "package: not a git checkout: set SOURCE_DATE_EPOCH to the build time" >&2
    exit 1
  }
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { echo "package: SOURCE_DATE_EPOCH is not a number of seconds" >&2; exit 1; }
export SOURCE_DATE_EPOCH
# Whatever reads a clock or a zone sees the same one everywhere.
export TZ=UTC
umask 022

sign=()
if [ -n "${KRVL_SIGNATURES:-}" ]; then
  [ -z "${KRVL_SIGN_CERT:-}${KRVL_SIGN_KEY:-}" ] || {
    echo "package: KRVL_SIGNATURES attaches signatures: set no certificate with it" >&2
    exit 1
  }
  [ -d "$KRVL_SIGNATURES" ] || { echo "package: no folder $KRVL_SIGNATURES" >&2; exit 1; }
  KRVL_SIGNATURES=$(realpath "$KRVL_SIGNATURES")
  export KRVL_SIGNATURES
  sign=("$root/packaging/sign.sh")
elif [ -n "${KRVL_SIGN_CERT:-}" ] && [ -n "${KRVL_SIGN_KEY:-}" ]; then
  sign=("$root/packaging/sign.sh")
  export KRVL_SIGNATURE_OUT=$dist/signatures
elif [ -n "${KRVL_SIGN_CERT:-}${KRVL_SIGN_KEY:-}" ]; then
  echo "package: set both KRVL_SIGN_CERT and KRVL_SIGN_KEY, or neither" >&2
  exit 1
else
  echo "package: no code-signing certificate (KRVL_SIGN_CERT, KRVL_SIGN_KEY): building unsigned"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
fi
# The linker stamps the build time into the exe's header; an exe linked
# earlier carries another time, so it is always linked again.
rm -f "$build/bin/krvl-scheme.exe"
cmake --build "$build" --target krvl-scheme >/dev/null

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/bin/krvl-scheme.exe" "$stage/"
mkdir -p "$dist"
setup_name=krvl-scheme-$version-setup.exe
zip_name=krvl-scheme-$version-portable.zip
setup="$dist/$setup_name"
zip="$dist/$zip_name"
rm -rf "$dist/krvl-scheme.exe" "$setup" "$zip" "$dist/SHA256SUMS" "$dist/BUILDINFO" "$dist/signatures"
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$stage/krvl-scheme.exe" "$product" krvl-scheme.exe

makensis -V2 -INPUTCHARSET UTF8 -DPRODUCT="$product" -DPUBLISHER="$publisher" -DCOPYRIGHT="$copyright" \
  -DVERSION="$version" -DEXE="$stage/krvl-scheme.exe" -DICON="$build/resources/krvl-scheme.ico" \
  -DOUTFILE="$setup" ${sign:+-DSIGN="${sign[0]}"} packaging/krvl-scheme.nsi
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$setup" "$product Setup" "$setup_name"

# The read-me as Windows' Notepad reads it best: UTF-8 with a BOM, CRLF.
{ printf '\xEF\xBB\xBF'; sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/README.txt; } >"$stage/README.txt"
# Entries in a fixed order, dated at the build time, with fixed modes and no
# extra fields (owner, Unix times).
chmod 755 "$stage/krvl-scheme.exe"
chmod 644 "$stage/README.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$stage/krvl-scheme.exe" "$stage/README.txt"
(cd "$stage" && zip -q -X -D "$zip" krvl-scheme.exe README.txt)
cp -p "$stage/krvl-scheme.exe" "$dist/"

(cd "$dist" && sha256sum krvl-scheme.exe "$setup_name" "$zip_name") >"$dist/SHA256SUMS"
"$root/packaging/buildinfo.sh" "$build" >"$dist/BUILDINFO"
echo "package: $dist/krvl-scheme.exe"
echo "package: $setup"
echo "package: $zip"
echo "package: $dist/SHA256SUMS"
