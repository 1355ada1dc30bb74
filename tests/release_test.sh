#!/usr/bin/env bash
# scripts/release.sh as a maintainer runs it, twice, in two folders:
#  - each run makes the source tarball, the .deb, the Windows zip, the web
#    folder's zip, NEWS and SHA256SUMS, whose sums hold;
#  - the tarball holds exactly the files git tracks, under velmora-X.Y.Z/;
#  - the two runs, with different source and build folders, give the very
#    same bytes, artefact by artefact.
# The build trees stay under the build folder between runs (release-a/,
# release-b/), so that only the first run builds everything twice.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"

t_need git dpkg-deb dpkg-shlibdeps python3 sha256sum x86_64-w64-mingw32-g++ emcc
git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1 || t_skip "the sources are not a git checkout"

# One time for both runs, as a commit made while the test runs would move it.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
name=velmora-$version
for run in a b; do
  if ! bash "$source_dir/scripts/release.sh" "$work/out-$run" "$build_dir/release-$run" >"$work/$run.log" 2>&1; then
    tail -n 30 "$work/$run.log"
    fail "release.sh in release-$run failed"
    finish
  fi
done

deb=$(cd "$work/out-a" && ls velmora_*.deb)
want="NEWS
$name-web.zip
$name-win64.zip
$name.tar.gz
SHA256SUMS
$deb"
got=$(cd "$work/out-a" && ls | LC_ALL=C sort -f)
[ "$got" = "$(LC_ALL=C sort -f <<<"$want")" ] && pass "one folder: $(tr '\n' ' ' <<<"$got")" ||
  fail "the release folder holds: $(tr '\n' ' ' <<<"$got")"
if (cd "$work/out-a" && sha256sum --quiet -c SHA256SUMS); then pass "SHA256SUMS holds"; else fail "SHA256SUMS does not hold"; fi

listed=$(tar -tzf "$work/out-a/$name.tar.gz" | LC_ALL=C sort)
tracked=$(cd "$source_dir" && git ls-files | sed "s,^,$name/," | LC_ALL=C sort)
if [ "$listed" = "$tracked" ]; then pass "the tarball holds the $(wc -l <<<"$tracked") tracked files and nothing else"
else fail "the tarball and git ls-files differ: $(diff <(echo "$listed") <(echo "$tracked") | head -n 5 | tr '\n' ' ')"; fi

same=""
differ=""
for file in $want; do
  if cmp -s "$work/out-a/$file" "$work/out-b/$file"; then same="$same $file"; else differ="$differ $file"; fi
done
if [ -z "$differ" ]; then pass "built in two folders, the same bytes:$same"
else fail "built in two folders, these differ:$differ"; fi
finish
