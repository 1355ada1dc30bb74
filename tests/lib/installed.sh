# Shared by the install and package tests, sourced after lib/replay.sh: runs
# a program the way a player would, from folders that are not the build's,
# and compares it with the build folder's program.

# The sample recording that clears the shipped stage, with the state line
# after every tick command: the whole game, in a few hundred lines.
installed_script() {
  awk '{print} $1 == "tick" {print "state"}' "$source_dir/data/demos/stage-clear.txt" >"$work/installed-script.txt"
  echo "$work/installed-script.txt"
}

# same_play NAME PROGRAM: PROGRAM run from / and from an empty folder (with
# the script named relative to it, and a frame written there) gives the
# very state lines and frame of the build folder's program, and says
# nothing on standard error (a sheet it could not find would be said).
same_play() {
  local name=$1 program=$2 script
  script=$(installed_script)
  local want="$work/$name.want" got="$work/$name.got" err="$work/$name.err"
  (cd "$build_dir" && "$velmora" --replay "$script" >"$want") || { fail "$name: the build folder's replay failed"; return; }
  if (cd / && "$program" --replay "$script" >"$got" 2>"$err") && cmp -s "$want" "$got" && [ ! -s "$err" ]; then
    pass "$name: from / the same $(wc -l <"$got") state lines"
  else
    fail "$name: from / the state lines differ or it complained: $(head -c 300 "$err")"
  fi

  local empty="$work/$name-empty"
  mkdir -p "$empty"
  # The build's frame, written in a folder that holds the build's data
  # (a script writes frames only inside its working folder).
  local build_frame="$work/$name-build-frame"
  mkdir -p "$build_frame"
  ln -sf "$build_dir"/map1.txt "$build_dir"/*.bmp "$build_frame/"
  { cat "$script"; echo "frame shot.bmp"; } >"$empty/script.txt"
  (cd "$build_frame" && "$velmora" --replay "$empty/script.txt" >/dev/null) ||
    { fail "$name: the build folder's frame failed"; return; }
  if (cd "$empty" && "$program" --replay script.txt >"$got" 2>"$err") && cmp -s "$want" "$got" &&
     cmp -s "$empty/shot.bmp" "$build_frame/shot.bmp" && [ ! -s "$err" ]; then
    pass "$name: from an empty folder the same state lines and last frame, paths taken from there"
  else
    fail "$name: from an empty folder the replay differs: $(head -c 300 "$err")"
  fi
}
