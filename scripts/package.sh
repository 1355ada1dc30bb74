#!/usr/bin/env bash
# Builds the Debian package: a release build with Debian's compiler and
# hardening flags (dpkg-buildflags), the game in /usr/games as Debian's
# policy for games asks, packed by CPack with Depends computed from the
# binary (dpkg-shlibdeps). Then lintian checks it when it is installed.
#
#   scripts/package.sh [BUILD_DIR]      (default build-package/)
#
# Prints the path of the .deb last. Needs: cmake, g++, libsdl2-dev,
# dpkg-dev; lintian to check the result.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$repo/build-package}
mkdir -p "$out"
out=$(cd "$out" && pwd)

command -v dpkg-shlibdeps >/dev/null 2>&1 ||
  { echo "package: dpkg-shlibdeps is missing; install it with: apt-get install dpkg-dev" >&2; exit 77; }

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { (cd "$repo" && dpkg-buildflags --get "$1"); }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)

cmake -S "$repo" -B "$out" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="$cxxflags -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games \
  -DVELMORA_TESTS=OFF -DVELMORA_WINDOW=ON >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 2)" >"$out/build.log" 2>&1 ||
  { tail -30 "$out/build.log" >&2; exit 1; }
rm -f "$out"/velmora_*.deb
(cd "$out" && cpack -G DEB >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/velmora_*.deb)

if command -v lintian >/dev/null 2>&1; then
  # Errors fail the package; the warnings kept are explained in docs/building.md.
  lintian --fail-on error "$deb" >&2 || { echo "package: lintian found errors in $deb" >&2; exit 1; }
else
  echo "package: lintian is missing, the package is not checked (apt-get install lintian)" >&2
fi
echo "$deb"
