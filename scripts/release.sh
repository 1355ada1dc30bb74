#!/usr/bin/env bash
# Makes every artefact of a version into one folder:
#
#   velmora-X.Y.Z.tar.gz         the sources: the files git tracks, nothing else
#   velmora_X.Y.Z-1_amd64.deb    the Debian package (scripts/package.sh)
#   velmora-X.Y.Z-win64.zip      the Windows program (scripts/build_win32.sh)
#   velmora-X.Y.Z-web.zip        the browser folder (scripts/build_web.sh)
#   NEWS                         what the version brings, for the release page
#   SHA256SUMS                   the checksums of all the above
#
#   scripts/release.sh [OUT_DIR] [WORK_DIR]
#
# OUT_DIR defaults to build-release/velmora-X.Y.Z/, WORK_DIR (the build
# trees, kept between runs so that only what changed is built again) to
# build-release/work/. Everything is built from the tarball itself, unpacked
# in WORK_DIR/velmora-X.Y.Z/, so the tarball is known to build; files that
# did not change since the last run keep their times there.
#
# Every artefact is stamped with SOURCE_DATE_EPOCH (default: the last
# commit's time) and none holds the folders' names, so the same sources give
# the same bytes in any folder: compare two SHA256SUMS. The tarball holds the
# tracked files as they are in the working tree; with changes not yet
# committed it says so, and it is not that commit's.
#
# Needs: git, tar, gzip, python3, and what the three build scripts need
# (dpkg-dev, MinGW-w64, Emscripten); a part that cannot be built fails the
# release.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
[[ -n $version ]] || { echo "release: no version in $repo/CMakeLists.txt" >&2; exit 1; }
name=velmora-$version
out=${1:-$repo/build-release/$name}
work=${2:-$repo/build-release/work}
mkdir -p "$out" "$work"
out=$(cd "$out" && pwd)
work=$(cd "$work" && pwd)

if [[ $(git -C "$repo" rev-parse --show-toplevel 2>/dev/null) != "$repo" ]]; then
  echo "release: $repo is not a git checkout: the tarball is made from the files git tracks" >&2
  exit 1
fi
# shellcheck source=SCRIPTDIR/source_date.sh
source "$repo/scripts/source_date.sh"
say() { echo "release: $*" >&2; }
if ! git -C "$repo" diff --quiet HEAD --; then
  say "the working tree has changes not yet committed: the tarball holds them, it is not $(git -C "$repo" rev-parse --short HEAD)"
fi

# The sources. Names in byte order, root's, no times but the sources' own,
# modes from git (programs 0755, the rest 0644), gzip without a name or time.
tarball=$out/$name.tar.gz
(cd "$repo" && git ls-files -z --cached | LC_ALL=C sort -z |
  tar --create --format=gnu --no-recursion --transform "s,^,$name/," --mtime="@$SOURCE_DATE_EPOCH" \
      --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' --null --files-from=-) | gzip -9n >"$tarball"
say "$tarball"

# Unpacked where the builds read it, keeping the times of unchanged files.
src=$work/$name
rm -rf "$work/unpacked"
mkdir -p "$work/unpacked" "$src"
tar -xzf "$tarball" -C "$work/unpacked"
python3 - "$work/unpacked/$name" "$src" <<'EOF'
import filecmp, os, shutil, sys
new, old = sys.argv[1], sys.argv[2]
for parent, folders, files in os.walk(new):
    here = os.path.join(old, os.path.relpath(parent, new))
    os.makedirs(here, exist_ok=True)
    for name in files:
        source, target = os.path.join(parent, name), os.path.join(here, name)
        if not os.path.isfile(target) or not filecmp.cmp(source, target, shallow=False):
            shutil.copyfile(source, target)  # a new time, so the builds see the change
        os.chmod(target, os.stat(source).st_mode & 0o777)
for parent, folders, files in os.walk(old, topdown=False):
    theirs = os.path.join(new, os.path.relpath(parent, old))
    for name in files:
        if not os.path.exists(os.path.join(theirs, name)):
            os.remove(os.path.join(parent, name))
    if not os.path.isdir(theirs):
        os.rmdir(parent)
EOF
rm -rf "$work/unpacked"

# The three builds, each of the unpacked sources with their own scripts.
deb=$(bash "$src/scripts/package.sh" "$work/package" | tail -n 1)
bash "$src/scripts/build_win32.sh" "$work/host" "$work/win32" >&2
bash "$src/scripts/build_web.sh" "$work/host" "$work/web" >&2

cp "$deb" "$out/"
cp "$work/win32/$name-win64.zip" "$out/"
# The web folder as it is served, under the version's name; the build
# script's marker of its own folder stays out.
stage=$work/web-zip/$name-web
rm -rf "$work/web-zip"
mkdir -p "$stage"
cp -R "$work/web/." "$stage/"
rm -f "$stage/.velmora-web-build"
rm -f "$out/$name-web.zip"
python3 "$src/scripts/zip_tree.py" "$out/$name-web.zip" "$stage"
rm -rf "$work/web-zip"
cp "$src/NEWS" "$out/NEWS"

(cd "$out" && sha256sum -- "$name.tar.gz" "$(basename "$deb")" "$name-win64.zip" "$name-web.zip" NEWS >SHA256SUMS)
say "$out:"
cat "$out/SHA256SUMS" >&2
echo "$out"
