#!/usr/bin/env bash
# The Debian package as a packager and a player meet it:
#  - scripts/package.sh makes it (a release build, CPack, dpkg-shlibdeps),
#    section games, Depends computed from the binary (libc, SDL2), a
#    description, the game in /usr/games and its files in place;
#  - lintian finds no error in it (skipped with a message when missing);
#  - unpacked with dpkg-deb -x, the program plays from / and from an empty
#    folder to the build folder's very state lines and frame.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
source "$(dirname "$0")/lib/installed.sh"

t_need dpkg-deb dpkg-shlibdeps

# Its own build folder beside the test's, kept between runs so that only
# what changed is rebuilt.
if ! deb=$(bash "$source_dir/scripts/package.sh" "$build_dir/package" 2>"$work/package.err"); then
  cat "$work/package.err"
  fail "scripts/package.sh failed"
  finish
fi
deb=$(tail -n 1 <<<"$deb")
pass "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] && pass "section games" || fail "section '$(field Section)'"
depends=$(field Depends)
if [[ $depends == *libc6* && $depends == *libsdl2-2.0-0* ]]; then pass "Depends: $depends"
else fail "Depends lacks libc6 or libsdl2-2.0-0: '$depends'"; fi
[ -n "$(field Description)" ] && [ "$(field Description | wc -l)" -gt 2 ] || fail "no extended description"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[[ $(field Version) == "$version"-* ]] || fail "package version $(field Version), project $version"

listing=$(dpkg-deb -c "$deb")
for file in ./usr/games/velmora ./usr/share/velmora/map1.txt ./usr/share/man/man6/velmora.6.gz \
            ./usr/share/doc/velmora/copyright ./usr/share/doc/velmora/changelog.Debian.gz; do
  grep -q " $file\$" <<<"$listing" || fail "the package lacks $file"
done

if command -v lintian >/dev/null 2>&1; then
  tags=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges')
  if lintian --fail-on error "$deb" >/dev/null 2>&1; then pass "lintian: no error${tags:+ (kept: $(tr '\n' ' ' <<<"$tags"))}"
  else fail "lintian: $tags"; fi
else
  echo "SKIP: lintian is missing (apt-get install lintian), the package is not checked"
fi

tree=$work/tree
dpkg-deb -x "$deb" "$tree"
same_play unpacked "$tree/usr/games/velmora"
finish
