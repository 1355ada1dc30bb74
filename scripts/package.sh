#!/usr/bin/env bash
# Builds the Debian package: a release build with Debian's compiler and
# hardening flags (dpkg-buildflags), the game in /usr/games and its data in
# /usr/share/games/velmora as Debian's policy for games asks, packed by CPack
# with Depends computed from the binary (dpkg-shlibdeps). Every member is
# stamped with SOURCE_DATE_EPOCH (default: the last commit's time), so the
# same sources give the same package in any folder. It fails when a member
# is not 0755 (folders, the program) or 0644 (files), whatever the umask it
# ran under; then lintian checks it when it is installed.
#
#   scripts/package.sh [BUILD_DIR]      (default build-package/)
#
# Prints the path of the .deb last. Needs: cmake, g++, libsdl2-dev,
# dpkg-dev, python3; lintian to check the result.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$repo/build-package}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# shellcheck source=SCRIPTDIR/source_date.sh
source "$repo/scripts/source_date.sh"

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
  -DCMAKE_INSTALL_DATADIR=share/games \
  -DVELMORA_TESTS=OFF -DVELMORA_WINDOW=ON >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 2)" >"$out/build.log" 2>&1 ||
  { tail -30 "$out/build.log" >&2; exit 1; }
rm -f "$out"/velmora_*.deb
(cd "$out" && cpack -G DEB >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/velmora_*.deb)
# CPack gives the package's three ar members the modes its temporary files
# had, so the umask would show in the bytes: every member 0644, as dpkg-deb
# writes them.
python3 - "$deb" <<'EOF'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
assert data[:8] == b"!<arch>\n", path + " is not an ar archive"
at = 8
while at + 60 <= len(data):
    size = int(data[at + 48:at + 58])
    data[at + 40:at + 48] = b"100644  "
    at += 60 + size + (size & 1)
open(path, "wb").write(data)
EOF

# Each member as root's, folders and the program 0755, every other file 0644.
wrong=$(dpkg-deb -c "$deb" | awk '{
  mode = $1; owner = $2; name = $NF
  want = mode ~ /^d/ ? "drwxr-xr-x" : name == "./usr/games/velmora" ? "-rwxr-xr-x" : "-rw-r--r--"
  if (mode != want || owner != "root/root") print "  " mode " " owner " " name " (want " want " root/root)"
}')
if [[ -n $wrong ]]; then
  echo "package: $deb has members of the wrong mode or owner:" >&2
  echo "$wrong" >&2
  exit 1
fi

if command -v lintian >/dev/null 2>&1; then
  # Errors fail the package; the warnings kept are explained in docs/building.md.
  lintian --fail-on error "$deb" >&2 || { echo "package: lintian found errors in $deb" >&2; exit 1; }
else
  echo "package: lintian is missing, the package is not checked (apt-get install lintian)" >&2
fi
echo "$deb"
