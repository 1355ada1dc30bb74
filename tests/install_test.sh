#!/usr/bin/env bash
# `cmake --install` as a player or a packager uses it:
#  - into a prefix, and with DESTDIR, every file lands at its GNU place: the
#    program, the four data files and the sample recordings, the desktop
#    entry, six icons, the metadata and the manual page, all named by one
#    reverse-DNS id;
#  - the installed program plays from anywhere: from / and from an empty
#    folder it replays to the build folder's very state lines and frame,
#    also once the prefix is moved; it reads its installed data before a
#    stray stage in the working directory, --data points it elsewhere; it
#    finds its data without /proc too (a private mount namespace, a chroot);
#    with no stage anywhere, the game's message;
#  - under a umask of 077 every folder is still 0755, every file 0644 and
#    the program 0755;
#  - --version names the project's version, as the metadata does, whose
#    release notes are the newest entry of NEWS;
#  - the icons are sound PNGs of their sizes; the manual page names every
#    option of --help, the keys, the exit codes and this install's data
#    folder, and typesets without a warning for UTF-8 and for ASCII
#    terminals; the desktop entry and the metadata pass their validators
#    (skipped with a message when missing);
#  - the uninstall target removes every file and folder the install made and
#    keeps a folder that held another file before.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
source "$(dirname "$0")/lib/installed.sh"

prefix=$work/prefix
if ! (umask 077 && cmake --install "$build_dir" --prefix "$prefix") >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install failed"
  finish
fi

# The id, from the one desktop entry; every other file agrees with it.
desktops=("$prefix"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] && [ -f "${desktops[0]}" ] || { fail "not exactly one desktop entry: ${desktops[*]}"; finish; }
id=$(basename "${desktops[0]}" .desktop)
if [[ $id =~ ^[a-z][a-z0-9-]*(\.[a-z][a-z0-9_-]*){2,}$ ]]; then pass "id $id"; else fail "id '$id' is not reverse-DNS"; fi
grep -qx "Icon=$id" "${desktops[0]}" || fail "the desktop entry's Icon is not $id"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" 2>/dev/null || fail "the metadata is not $metainfo with <id>$id</id>"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" 2>/dev/null ||
  fail "the metadata does not launch $id.desktop"

files=(bin/velmora share/velmora/map1.txt share/velmora/op.bmp share/velmora/Tavrin.bmp
       "share/velmora/チップセット（ブリンデ）.bmp" "share/applications/$id.desktop"
       "share/metainfo/$id.metainfo.xml" share/man/man6/velmora.6 share/doc/velmora/NEWS
       share/velmora/sound/swing.wav share/velmora/sound/play_loop.wav)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do files+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
missing=""
for file in "${files[@]}"; do [ -f "$prefix/$file" ] || missing="$missing $file"; done
if [ -z "$missing" ]; then pass "all ${#files[@]} files in place"; else fail "missing:$missing"; fi
[ -x "$prefix/bin/velmora" ] || fail "bin/velmora is not executable"
# Installed under umask 077, still readable by every user.
wrong=$(cd "$prefix" && find . \( -type d ! -perm 0755 \) -o \( -type f -path ./bin/velmora ! -perm 0755 \) \
                             -o \( -type f ! -path ./bin/velmora ! -perm 0644 \) -printf '%M %p\n')
if [ -z "$wrong" ]; then pass "under umask 077: folders and the program 0755, files 0644"
else fail "under umask 077 these have other modes: $(tr '\n' ' ' <<<"$wrong")"; fi
cmp -s "$prefix/share/velmora/map1.txt" "$source_dir/data/map1.txt" || fail "the installed stage is not data/map1.txt"
# The sample recordings, which the manual page invites to watch, clear the
# installed stage when the installed program replays them from elsewhere.
for demo in "$source_dir"/data/demos/*.txt; do
  installed_demo="$prefix/share/velmora/demos/$(basename "$demo")"
  if ! cmp -s "$demo" "$installed_demo"; then fail "$(basename "$demo") is not installed"; continue; fi
  { cat "$installed_demo"; printf 'expect scene 4\n'; } >"$work/installed-demo.txt"
  (cd / && "$prefix/bin/velmora" --replay "$work/installed-demo.txt" >/dev/null 2>&1) &&
    pass "the installed $(basename "$demo") clears the installed stage" ||
    fail "the installed $(basename "$demo") does not replay to a cleared stage"
done

# DESTDIR: everything under it, with the prefix inside.
DESTDIR=$work/dest cmake --install "$build_dir" --prefix /opt/velmora >/dev/null 2>&1
outside=$(cd "$work/dest" && find . -type f ! -path './opt/velmora/*')
if [ -x "$work/dest/opt/velmora/bin/velmora" ] && [ -f "$work/dest/opt/velmora/share/velmora/map1.txt" ] && [ -z "$outside" ]; then
  pass "DESTDIR holds the whole prefix and nothing else"
else
  fail "DESTDIR install: ${outside:-files missing}"
fi

# --version and the metadata's release.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
out=$("$prefix/bin/velmora" --version); rc=$?
if [ $rc -eq 0 ] && [ "$out" = "velmora $version" ]; then pass "--version: $out"; else fail "--version: '$out', exit $rc"; fi
if out=$(python3 "$source_dir/tests/lib/news_check.py" "$source_dir/NEWS" --metainfo "$metainfo" 2>&1); then
  pass "$out"
else
  fail "release notes: $out"
fi

# Played from elsewhere.
same_play installed "$prefix/bin/velmora"
mv "$prefix" "$work/moved"
same_play moved "$work/moved/bin/velmora"
mv "$work/moved" "$prefix"

# A stray stage where the game starts (a desktop starts it in $HOME), one
# whose first cell is 7 where the shipped stage's is 1: the installed
# program reads its installed data all the same, --data . the working
# directory's, --data DIR that folder's; the build folder's program reads
# the working directory first, as it always has.
dir=$(stage_dir stray-stage)
sed -i '1s/^[0-9]*/7/' "$dir/map1.txt"
printf 'state\n' >"$dir/s.txt"
build_here=$(cd "$dir" && "$velmora" --replay s.txt)
shipped=$(cd "$build_dir" && "$velmora" --replay "$dir/s.txt")
installed_here=$(cd "$dir" && "$prefix/bin/velmora" --replay s.txt)
chosen_here=$(cd "$dir" && "$prefix/bin/velmora" --data . --replay s.txt)
chosen_there=$(cd / && "$prefix/bin/velmora" --data "$dir" --replay "$dir/s.txt")
if [[ $shipped == *'"map":[1,'* && $build_here == *'"map":[7,'* ]] && [ "$installed_here" = "$shipped" ] &&
   [ "$chosen_here" = "$build_here" ] && [ "$chosen_there" = "$build_here" ]; then
  pass "a stray stage: the installed program reads its own, --data . and --data DIR that one, the build's program the working directory's"
else
  fail "a stray stage: the installed program, --data or the build's program read the wrong stage"
fi

# Without /proc (a chroot, a container): where /proc is an empty folder, the
# installed program still finds its data, from argv[0]. In a mount namespace
# of this test's own: started by its path, by a bare name looked up in PATH,
# moved with its prefix, and with an argv[0] that tells nothing, at the
# configured prefix (the install bound over it in that namespace only). In
# a real chroot with only the program, its libraries and its data: by path
# and by PATH. Each from a working directory with the stray stage.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt")
if ldd "$velmora" 2>/dev/null | grep -q libasan; then
  echo "SKIP: without /proc: the sanitizers need /proc themselves"
elif ! unshare -m --propagation private true 2>/dev/null; then
  echo "SKIP: without /proc: unshare -m is not allowed here (run as root)"
else
  mkdir -p "$work/no-proc" "$work/moved-prefix"
  cp -a "$prefix/." "$work/moved-prefix/"
  cat >"$work/no-proc.sh" <<'EOF'
set -u
mount --bind "$EMPTY" /proc || exit 9
[ -e /proc/self ] && exit 9
cd "$STRAY"
"$PREFIX/bin/velmora" --replay s.txt >by-path.out 2>&1
PATH=$PREFIX/bin velmora --replay s.txt >by-name.out 2>&1
"$MOVED/bin/velmora" --replay s.txt >moved.out 2>&1
if [ -d "$CONFIGURED" ]; then
  mount --bind "$PREFIX" "$CONFIGURED" || exit 9
  (exec -a nowhere "$CONFIGURED/bin/velmora" --replay s.txt) >configured.out 2>&1
fi
EOF
  EMPTY=$work/no-proc STRAY=$dir PREFIX=$prefix MOVED=$work/moved-prefix CONFIGURED=$configured \
    unshare -m --propagation private bash "$work/no-proc.sh"
  rc=$?
  cases="by-path by-name moved"
  [ -d "$configured" ] && cases="$cases configured"
  wrong=""
  for name in $cases; do [ "$(cat "$dir/$name.out" 2>/dev/null)" = "$shipped" ] || wrong="$wrong $name"; done
  if [ $rc -eq 0 ] && [ -z "$wrong" ]; then pass "without /proc the installed data is read: $cases"
  else fail "without /proc (exit $rc) the installed data is not read:$wrong $(head -c 200 "$dir/${wrong# }.out" 2>/dev/null)"; fi

  root=$work/chroot
  if DESTDIR=$root cmake --install "$build_dir" >"$work/chroot.log" 2>&1; then
    for library in $(ldd "$velmora" | awk '$2 == "=>" && $3 ~ /^\// {print $3} $1 ~ /^\// {print $1}'); do
      mkdir -p "$root$(dirname "$library")"
      cp -L "$library" "$root$library"
    done
    cp "$dir/map1.txt" "$dir/s.txt" "$root/"
    in_root=$(chroot "$root" "$configured/bin/velmora" --replay /s.txt 2>&1)
    by_name=$(PATH=$configured/bin "$(command -v chroot)" "$root" velmora --replay /s.txt 2>&1)
    if [ ! -e "$root/proc/self" ] && [ "$in_root" = "$shipped" ] && [ "$by_name" = "$shipped" ]; then
      pass "in a chroot without /proc the installed data is read, by path and by PATH"
    else
      fail "in a chroot: $(head -c 200 <<<"$in_root") / $(head -c 200 <<<"$by_name")"
    fi
  else
    fail "DESTDIR install for the chroot: $(tail -n 3 "$work/chroot.log")"
  fi
fi

# No stage anywhere: an installed tree without its data folder.
mkdir -p "$work/bare/bin"
cp "$prefix/bin/velmora" "$work/bare/bin/"
t_stage_message "$work/message"
(cd / && "$work/bare/bin/velmora" --replay "$dir/s.txt" >"$work/bare.out" 2>"$work/bare.err"); rc=$?
if [ $rc -eq 1 ] && cmp -s "$work/bare.out" "$work/message" && grep -q '"map1.txt"' "$work/bare.err"; then
  pass "no stage anywhere: the game's message, exit 1, the working directory's file named"
else
  fail "no stage anywhere: exit $rc, $(head -c 200 "$work/bare.err")"
fi

# The icons: PNGs of their sizes with a transparent corner and a covered middle.
if command -v python3 >/dev/null 2>&1; then
  icons=()
  for size in "${sizes[@]}"; do icons+=("$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"); done
  if report=$(python3 "$source_dir/tests/lib/check_png.py" "${icons[@]}" 2>&1); then pass "icons: $report"
  else fail "icons: $report"; fi
else
  echo "SKIP: python3 is missing, the icons' pixels are not checked"
fi

# The manual page: every option --help names, the keys, the exit codes.
page=$prefix/share/man/man6/velmora.6
for option in $("$velmora" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$page" || fail "the manual page does not tell of $option"
done
for key in Space Left Right Up Down Z X C P Pause F11 Alt+Enter; do
  grep '^\.B ' "$page" | grep -qwF -- "$key" || fail "the manual page does not tell of the key $key"
done
for code in 0 1 2 3 5; do
  sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page" | grep -qx ".B $code" || fail "the manual page does not tell of exit code $code"
done
sed -n '/^\.SH FILES/,/^\.SH /p' "$page" | grep -qF "$prefix/share/velmora" ||
  fail "the manual page's FILES does not name the data folder $prefix/share/velmora"
for section in ENVIRONMENT "SEE ALSO"; do grep -qx ".SH $section" "$page" || fail "the manual page has no $section"; done
if command -v groff >/dev/null 2>&1; then
  warnings=$(for device in utf8 ascii; do groff -man -T$device -ww -z "$page" 2>&1; done)
  # Where the terminal cannot show the enemy sheet's Japanese name, it is spelled out.
  ascii=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
  if [ -z "$warnings" ] && grep -q 'U+30C1' <<<"$ascii"; then pass "manual page: no groff warning, for UTF-8 and ASCII"
  else fail "manual page: ${warnings:-in ASCII the name of the enemy sheet is not spelled out}"; fi
else
  echo "SKIP: groff is missing, the manual page is not typeset"
fi

# The validators.
if command -v desktop-file-validate >/dev/null 2>&1; then
  if out=$(desktop-file-validate "${desktops[0]}" 2>&1) && [ -z "$out" ]; then pass "desktop-file-validate"
  else fail "desktop-file-validate: $out"; fi
else
  echo "SKIP: desktop-file-validate is missing (apt-get install desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  if out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then pass "appstreamcli validate --no-net"
  else fail "appstreamcli validate: $out"; fi
else
  echo "SKIP: appstreamcli is missing (apt-get install appstream)"
fi

# Uninstalled: nothing of the game left, not even an empty folder, and a
# folder that was there before, with a file of another program, kept.
gone=$work/uninstalled
mkdir -p "$gone/share/applications"
touch "$gone/share/applications/other.desktop"
if cmake --install "$build_dir" --prefix "$gone" >"$work/uninstall.log" 2>&1 &&
   cmake --build "$build_dir" --target uninstall >>"$work/uninstall.log" 2>&1; then
  left=$(cd "$gone" && find . | sort | tr '\n' ' ')
  if [ "$left" = ". ./share ./share/applications ./share/applications/other.desktop " ]; then
    pass "uninstall leaves only the other program's file and its folders"
  else
    fail "after uninstall: $left"
  fi
else
  fail "install and uninstall: $(tail -n 5 "$work/uninstall.log")"
fi
finish
