#!/usr/bin/env bash
# --timedemo plays a script as --replay does and adds one rate line: the
# state lines are the same bytes, and the line's counts are the script's
# timer events and paints, its rates those counts over its wall time.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
dir=$(stage_dir timedemo)

# A cleared stage with the state after every tick command, and timer and
# paint runs of a window that was hidden for a while.
awk '{print} $1 == "tick" {print "state"}' "$source_dir/tests/replay/clear.txt" >"$dir/clear.txt"
printf 'timer 40\nstate\npaint 3\nstate\ntick 7\nstate\n' >>"$dir/clear.txt"
count() {  # count FILE WORDS...: the events of those commands in FILE
  local file=$1
  shift
  awk -v words=" $* " 'index(words, " " $1 " ") {n += (NF == 2 ? $2 : 1)} END {print n + 0}' "$file"
}

# And the sample recording as it ships, on the stage as it ships.
cp "$source_dir/data/map1.txt" "$dir/map1.txt"
awk '{print} $1 == "tick" {print "state"}' "$source_dir/data/demos/stage-clear.txt" >"$dir/demo.txt"

for script in "$dir/clear.txt" "$dir/demo.txt"; do
  name=$(basename "$script")
  ticks=$(count "$script" tick timer)
  paints=$(count "$script" tick paint)
  (cd "$dir" && "$velmora" --replay "$script" >"$dir/replay.out" 2>"$dir/replay.err") ||
    { fail "$name: --replay failed: $(head -n 3 "$dir/replay.err")"; continue; }
  (cd "$dir" && "$velmora" --timedemo "$script" >"$dir/timed.out" 2>"$dir/timed.err") ||
    { fail "$name: --timedemo failed: $(head -n 3 "$dir/timed.err")"; continue; }
  [ -s "$dir/replay.out" ] || fail "$name: no state lines"
  head -n -1 "$dir/timed.out" >"$dir/timed.states"
  cmp -s "$dir/replay.out" "$dir/timed.states" &&
    pass "$name: the state lines are --replay's, byte for byte" ||
    fail "$name: the state lines differ from --replay's: $(cmp "$dir/replay.out" "$dir/timed.states" 2>&1)"

  rate=$(tail -n 1 "$dir/timed.out")
  number='([0-9]+)'
  real='([0-9]+\.[0-9][0-9])'
  pattern="^timedemo: $number ticks, $number paints in $real s: $number ticks/s, $number paints/s, cpu $real s$"
  if [[ ! $rate =~ $pattern ]]; then
    fail "$name: the rate line does not parse: '$rate'"
    continue
  fi
  got_ticks=${BASH_REMATCH[1]} got_paints=${BASH_REMATCH[2]} wall=${BASH_REMATCH[3]}
  tick_rate=${BASH_REMATCH[4]} paint_rate=${BASH_REMATCH[5]}
  [ "$got_ticks" = "$ticks" ] && [ "$got_paints" = "$paints" ] &&
    pass "$name: $ticks ticks and $paints paints counted" ||
    fail "$name: counted $got_ticks ticks and $got_paints paints; the script has $ticks and $paints"
  # The wall time is printed to a hundredth: the rates must agree with it
  # within that rounding.
  awk -v n="$ticks" -v p="$paints" -v w="$wall" -v tr="$tick_rate" -v pr="$paint_rate" 'BEGIN {
        lo = w - 0.005; hi = w + 0.005; if (lo <= 0) lo = 1e-9
        ok = tr <= n / lo + 1 && tr >= n / hi - 1 && pr <= p / lo + 1 && pr >= p / hi - 1
        exit !ok }' &&
    pass "$name: the rates are the counts over the wall time" ||
    fail "$name: $tick_rate ticks/s and $paint_rate paints/s do not fit $ticks ticks, $paints paints in $wall s"
done
finish
