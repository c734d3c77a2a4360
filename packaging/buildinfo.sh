#!/usr/bin/env bash
# Writes what a rebuild needs to match a release: the commit, the build time
# and the versions of every tool whose output lands in the packages.
#   buildinfo.sh BUILD_DIR   (SOURCE_DATE_EPOCH: the build time)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1

commit=$(git rev-parse HEAD 2>/dev/null || echo unknown)
# Only a release of a clean checkout can be rebuilt from its commit.
if [ "$commit" != unknown ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  commit="$commit (with uncommitted changes)"
fi

# The Debian package's version, else the tool's own first line.
version_of() {
  local package=$1 tool=$2
  dpkg-query -W -f '${Version}' "$package" 2>/dev/null || "$tool" --version 2>&1 | head -n 1
}

# The QR encoder's tarball as the build found it: the cache it used, the pin it matched.
deps=$(sed -n 's/^KRVL_DEPS_DIR:PATH=//p' "$build/CMakeCache.txt")
pin=$(sed -n 's/^set(KRVL_QR_ENCODER_SHA256 \([0-9a-f]*\))$/\1/p' cmake/QrEncoder.cmake)
qr="unknown"
for tarball in "${deps:-build/deps}"/qr-code-generator/qr-code-generator_*.orig.tar.*; do
  [ -f "$tarball" ] || continue
  sum=$(sha256sum "$tarball" | cut -d' ' -f1)
  if [ "$sum" = "$pin" ]; then
    qr="$(basename "$tarball") sha256 $sum"
  fi
done

cat <<INFO
Commit: $commit
Build time: $SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%dT%H:%M:%SZ'))
Compiler: g++-mingw-w64-x86-64-posix $(version_of g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-g++-posix)
Windows headers and runtime: mingw-w64-x86-64-dev $(version_of mingw-w64-x86-64-dev x86_64-w64-mingw32-g++-posix)
Binutils: binutils-mingw-w64-x86-64 $(version_of binutils-mingw-w64-x86-64 x86_64-w64-mingw32-ld)
NSIS: nsis $(version_of nsis makensis)
Zip: zip $(version_of zip zip)
CMake: cmake $(version_of cmake cmake)
Icon converter: imagemagick-6.q16 $(version_of imagemagick-6.q16 convert)
QR encoder source: $qr
INFO
