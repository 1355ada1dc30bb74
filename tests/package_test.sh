#!/usr/bin/env bash
# The Debian package as a packager and a player meet it:
#  - scripts/package.sh makes it (a release build, CPack, dpkg-shlibdeps)
#    under a umask of 077, and its own check finds every member 0755 or 0644;
#    section games, Depends computed from the binary (libc, SDL2), a
#    description, the game in /usr/games, its data in /usr/share/games and
#    the desktop's files in /usr/share, where desktops look;
#  - the Debian changelog and the metadata's release notes are the newest
#    entry of NEWS, which is there as the upstream changelog;
#  - lintian finds no error in it (skipped with a message when missing);
#  - unpacked with dpkg-deb -x, the program plays from / and from an empty
#    folder to the build folder's very state lines and frame.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
source "$(dirname "$0")/lib/installed.sh"

t_need dpkg-deb dpkg-shlibdeps

# Its own build folder beside the test's, kept between runs so that only
# what changed is rebuilt.
if ! deb=$(umask 077 && bash "$source_dir/scripts/package.sh" "$build_dir/package" 2>"$work/package.err"); then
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
id=org.velmora.velmora
for file in ./usr/games/velmora ./usr/share/games/velmora/map1.txt ./usr/share/games/velmora/demos/stage-clear.txt \
            ./usr/share/man/man6/velmora.6.gz ./usr/share/doc/velmora/copyright \
            ./usr/share/doc/velmora/changelog.Debian.gz ./usr/share/doc/velmora/changelog.gz \
            ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/$id.png; do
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
doc=$tree/usr/share/doc/velmora
if out=$(python3 "$source_dir/tests/lib/news_check.py" "$source_dir/NEWS" --changelog "$doc/changelog.Debian.gz" \
         --metainfo "$tree/usr/share/metainfo/$id.metainfo.xml" 2>&1) &&
   zcat "$doc/changelog.gz" | cmp -s - "$source_dir/NEWS"; then
  pass "$out; NEWS is the upstream changelog"
else
  fail "release notes: $out"
fi
zcat "$tree/usr/share/man/man6/velmora.6.gz" | sed -n '/^\.SH FILES/,/^\.SH /p' | grep -qF /usr/share/games/velmora ||
  fail "the manual page does not name /usr/share/games/velmora"
same_play unpacked "$tree/usr/games/velmora"
finish
