#!/usr/bin/env bash
# velmora.exe's command line and exit codes under Wine, with no display:
#  - a missing stage file gives --replay exit code 1 and exactly the game's 20
#    bytes on standard output (the window's case, with its message box, is in
#    wine_data_test.sh: the box needs a display);
#  - --help, a bad option, a missing or invalid script and a failed expect
#    (of --replay and --timedemo), and a missing or invalid script given to
#    --watch or --timedemo --window (checked before any window opens)
#    give the Linux build's exit code and standard output, byte for byte;
#  - --help offers --watch and --timedemo --window, which the Windows
#    program has as the Linux one has them (wine_watch_test.sh plays them);
#  - the program imports no DLL that Windows does not ship.
# Usage: bash wine_cli_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" cli

stage_message=$WORK/stage_message
t_stage_message "$stage_message"

# Runs velmora.exe in DIR with ARGS; its output lands in $WORK/w.out and w.err.
run_wine() {
  local dir=$1
  shift
  (cd "$dir" && timeout 60 wine "$VELMORA_EXE" "$@" >"$WORK/w.out" 2>"$WORK/w.err")
  WINE_STATUS=$?
}
run_linux() {
  local dir=$1
  shift
  (cd "$dir" && timeout 60 "$LINUX_VELMORA" "$@" >"$WORK/l.out" 2>"$WORK/l.err")
  LINUX_STATUS=$?
}

# The stage file is missing: the replay ends before its first command. The
# exe is a copy with nothing beside it, or it would find the build's stage.
empty=$WORK/no-stage
mkdir -p "$empty" "$WORK/bare"
cp "$VELMORA_EXE" "$WORK/bare/velmora.exe"
printf 'tick 5\nstate\n' >"$empty/five.txt"
(cd "$empty" && timeout 60 wine "$WORK/bare/velmora.exe" --replay five.txt >"$WORK/w.out" 2>"$WORK/w.err")
status=$?
[[ $status -eq 1 ]] || wine_fail "--replay without map1.txt: exit code $status, not 1 ($(head -c 300 "$WORK/w.err"))"
cmp -s "$WORK/w.out" "$stage_message" ||
  wine_fail "--replay without map1.txt: standard output is not the 20-byte message: $(od -An -tx1 "$WORK/w.out" | head -3)"
grep -q 'map1.txt' "$WORK/w.err" || wine_fail "--replay without map1.txt: standard error does not name the file"
wine_note "--replay without map1.txt: exit code 1 and the 20 bytes"

# The same answers as the Linux build.
game=$WORK/game
wine_game_files "$game"
printf 'tick 2\nbogus 3\n' >"$game/invalid.txt"
printf 'tick 3\nstate\nexpect scene 4\nstate\n' >"$game/failing.txt"
cases=(
  "--bogus"
  "--replay"
  "--replay missing.txt"
  "--replay invalid.txt"
  "--replay failing.txt"
  "--timedemo invalid.txt"
  "--timedemo failing.txt"
  "--watch missing.txt"
  "--watch invalid.txt"
  "--timedemo invalid.txt --window"
  "--window invalid.txt"
)
for args in "${cases[@]}"; do
  read -ra argv <<<"$args"
  run_linux "$game" "${argv[@]}"
  run_wine "$game" "${argv[@]}"
  [[ $WINE_STATUS -eq $LINUX_STATUS ]] ||
    wine_fail "velmora $args: exit code $WINE_STATUS under Wine, $LINUX_STATUS on Linux ($(head -c 300 "$WORK/w.err"))"
  cmp -s "$WORK/w.out" "$WORK/l.out" || wine_fail "velmora $args: standard output differs from the Linux build's"
  [[ $LINUX_STATUS -eq 0 || -s $WORK/w.err ]] || wine_fail "velmora $args: exit code $WINE_STATUS without a word on standard error"
  wine_note "velmora $args: exit code $WINE_STATUS, as on Linux"
done
# Nothing a run writes takes the place of a file it reads, under any name
# Windows gives it: another case, a path through ".".
cp "$game/map1.txt" "$WORK/stage.kept"
cp "$game/op.bmp" "$WORK/sheet.kept"
printf 'tick\nframe .\\OP.BMP\n' >"$game/over-sheet.txt"
run_wine "$game" --record MAP1.TXT
[[ $WINE_STATUS -eq 2 ]] && grep -qF -- '--record MAP1.TXT: it is the stage file map1.txt' "$WORK/w.err" ||
  wine_fail "--record MAP1.TXT: exit code $WINE_STATUS, $(head -c 300 "$WORK/w.err")"
run_wine "$game" --replay over-sheet.txt
[[ $WINE_STATUS -eq 2 ]] && grep -qF -- 'cannot write the frame: .\\OP.BMP: it is the sheet op.bmp' "$WORK/w.err" ||
  wine_fail "a frame over a sheet: exit code $WINE_STATUS, $(head -c 300 "$WORK/w.err")"
cmp -s "$game/map1.txt" "$WORK/stage.kept" && cmp -s "$game/op.bmp" "$WORK/sheet.kept" ||
  wine_fail "a file the run reads was written over"
wine_note "a recording over MAP1.TXT and a frame over .\\OP.BMP are refused, exit code 2; the files are as they were"

# Its own --help: what the Windows program takes, the script windows too,
# and its settings file where Windows keeps it.
run_wine "$game" --help
[[ $WINE_STATUS -eq 0 ]] || wine_fail "--help: exit code $WINE_STATUS"
for offered in '--replay FILE' '--watch FILE' '--window shows the' 'also go with' '--watch and --timedemo --window.'; do
  grep -qF -- "$offered" "$WORK/w.out" || wine_fail "--help does not tell of '$offered'"
done
grep -qF '%APPDATA%\velmora\settings.ini' "$WORK/w.out" || wine_fail "--help does not name the settings file in AppData"
if grep -qE -- 'XDG_CONFIG_HOME' "$WORK/w.out"; then
  wine_fail "--help names the Linux settings file: $(grep -E -- 'XDG_CONFIG_HOME' "$WORK/w.out" | head -3)"
fi
wine_note "--help: the Windows program's own options, --watch and --timedemo --window among them"

source "$SOURCE_DIR/scripts/win32_imports.sh"
if imports=$(win32_imports "$VELMORA_EXE"); then
  wine_note "imports: $(echo $imports)"
  foreign=$(win32_foreign_imports "$VELMORA_EXE")
  [[ -z $foreign ]] || wine_fail "velmora.exe imports $(echo $foreign), which Windows does not ship"
fi
echo "PASS"
