#!/usr/bin/env bash
# A long session of real play, recorded as a window records it: a player
# that reads the state keeps the hero mostly alive (a death and a new start
# now and then), presses every key, the clock moves and jumps. Its recording
# is replayed with a state line every 500 ticks, each checked for the
# invariants the game must keep, and the replay must end in the state the
# session ended in. 10^6 ticks, or 10^5 in the sanitizer build.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
ticks=1000000
[ -n "${VELMORA_SANITIZED:-}" ] && ticks=100000
soak="$build_dir/velmora_soak"
[ -x "$soak" ] || { echo "SKIP: $soak was not built"; exit 77; }

dir="$work/soak"
mkdir -p "$dir"
cp "$build_dir/map1.txt" "$build_dir"/*.bmp "$dir/"  # the shipped stage
# The player is random but replays alike: this seed gives a session that
# stays in play to its end, with a life lost on the way.
(cd "$dir" && "$soak" "$ticks" session.txt 8) >"$dir/final.json" || fail "the player could not play"
# A state line after every 500 ticks, the runs split where they fall.
awk '
  ($1 == "tick" || $1 == "timer") && NF == 2 {
    n = $2 + 0
    while (n > 0) {
      k = 500 - done % 500
      if (k > n) k = n
      print $1 " " k
      done += k; n -= k
      if (done % 500 == 0) print "state"
    }
    next
  }
  { print }
  END { print "state" }' "$dir/session.txt" >"$dir/checked.txt"
recorded=$(awk '($1 == "tick" || $1 == "timer") && NF == 2 {n += $2} END {print n + 0}' "$dir/session.txt")
[ "$recorded" -eq "$ticks" ] || fail "the recording holds $recorded ticks of the $ticks played"
(cd "$dir" && "$velmora" --replay checked.txt 2>"$dir/replay.err") |
  python3 "$source_dir/tests/lib/soak_check.py" "$dir/final.json"
status=("${PIPESTATUS[@]}")
[ "${status[0]}" -eq 0 ] || fail "the replay failed: $(head -n 3 "$dir/replay.err")"
[ "${status[1]}" -eq 0 ] || fail "the state broke an invariant or the replay went elsewhere"
[ "$fails" -eq 0 ] && pass "$ticks ticks of play"
finish
