# shellcheck shell=bash
# Both cross builds (the browser one and the Win32 one) draw their sheets with
# a sheet generator built for this machine, since theirs cannot run here;
# their sounds likewise come from its sound generator.
# Sourced by scripts/build_web.sh and scripts/build_win32.sh with $repo and
# $host set; builds $host/sheetgen and $host/soundgen (configuring $host if it has no cache yet)
# and leaves `generator` (Ninja when there is one) and `werror` (ON when the
# host tree treats warnings as errors) for the cross build's configuration.
# shellcheck disable=SC2034,SC2154  # the sourcing script sets repo and host, reads the rest

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi

if [[ ! -f $host/CMakeCache.txt ]]; then
  # A tree made only for the generator needs neither SDL2 nor the test libraries.
  cmake -S "$repo" -B "$host" "${generator[@]}" -DVELMORA_TESTS=OFF -DVELMORA_WINDOW=OFF >/dev/null
fi
cmake --build "$host" --target sheetgen soundgen

# The cross build is as strict about warnings as the host build it comes with.
werror=OFF
if grep -q '^VELMORA_WERROR:BOOL=ON' "$host/CMakeCache.txt"; then werror=ON; fi
