#!/usr/bin/env bash
# What a script costs while it is read and checked: the largest script the
# reader takes (16 MiB) of the shortest lines of each command, and of lines
# that keep nothing (comments, blanks), must not take the program past three
# times the file above what a one-line script costs. Measured on the real
# binary as the kernel counts it (maximum resident set, /usr/bin/time -v).
# Each refused script ends in a bad last line, so the whole file is read and
# checked before the refusal; one is run to its end.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
if [ -n "${VELMORA_SANITIZED:-}" ]; then
  echo "the sanitizers' shadow memory is no measure of the program's: skipped"
  exit 77
fi
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package time): skipped"; exit 77; }
dir=$(stage_dir memory)
limit=16777216

# max_rss SCRIPT: runs the replay; prints "EXIT RSS_KB", stderr into $dir/err.
max_rss() {
  (cd "$dir" && /usr/bin/time -f '%x %M' -o "$dir/time" "$velmora" --replay "$1" >/dev/null 2>"$dir/err")
  tail -n 1 "$dir/time"  # after "Command exited with non-zero status N"
}

# The baselines: a one-line script refused (no game built) and one run.
printf 'bogus\n' >"$dir/tiny-refused.txt"
printf 'up A\n' >"$dir/tiny-run.txt"
read -r rc refused_base < <(max_rss tiny-refused.txt)
[[ "$rc $refused_base" =~ ^2\ [0-9]+$ ]] || { fail "a one-line bad script: $rc ($(cat "$dir/err"))"; finish; }
read -r rc run_base < <(max_rss tiny-run.txt)
[[ "$rc $run_base" =~ ^0\ [0-9]+$ ]] || { fail "a one-line script: $rc ($(cat "$dir/err"))"; finish; }

# LINE BAD_LAST: a script of LINE over and over up to the bound, then a bad
# line when BAD_LAST is 1.
check() {
  local line=$1 bad=$2 n name=big.txt rc rss want=0 shown base=$run_base allowed
  shown="'${line:0:20}'"
  [ ${#line} -gt 20 ] && shown="'${line:0:20}...' (${#line} bytes)"
  n=$(((limit - 6) / (${#line} + 1)))
  yes -- "$line" | head -n "$n" >"$dir/$name"
  [ "$bad" -eq 1 ] && { echo bogus >>"$dir/$name"; want=2; base=$refused_base; }
  allowed=$((base + 3 * limit / 1024))
  read -r rc rss < <(max_rss "$name")
  [[ "$rc $rss" =~ ^[0-9]+\ [0-9]+$ ]] || { fail "$shown: no measure ($rc $rss)"; return; }
  if [ "$rc" -ne "$want" ]; then fail "$shown x $n: exit $rc, wanted $want ($(head -c 300 "$dir/err"))"; return; fi
  if [ "$bad" -eq 1 ] && [ "$(cat "$dir/err")" != "velmora: $name:$((n + 1)): unknown command 'bogus'" ]; then
    fail "$shown x $n: $(head -c 300 "$dir/err")"
    return
  fi
  if [ "$rss" -gt "$allowed" ]; then
    fail "$shown x $n: $rss KiB at most, allowed $allowed (the same of one line: $base)"
  else
    pass "$shown x $n: $rss KiB at most (the same of one line: $base, allowed $allowed)"
  fi
}

for line in 'tick' 'state' 'up A' 'timer' 'clock 0' 'frame f.bmp' 'expect a 0' 'expect a 0 0 0 0' \
  '#' '' "frame $(printf 'p%.0s' $(seq 2000))"; do
  check "$line" 1
done
check 'down A' 0  # read, checked and run
finish
