# shellcheck shell=bash
# The time every release artefact is stamped with, so that two builds of the
# same sources give the same bytes: SOURCE_DATE_EPOCH when it is set, else
# the last commit's time, else (sources unpacked from the release tarball,
# whose files all carry that time) the time of NEWS. Sourced with $repo set.
# shellcheck disable=SC2154  # the sourcing script sets repo
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=""
  # Only the sources' own checkout: an unpacked tarball may lie inside another.
  if [[ $(git -C "$repo" rev-parse --show-toplevel 2>/dev/null) == "$repo" ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=""
  fi
  [[ -n $SOURCE_DATE_EPOCH ]] || SOURCE_DATE_EPOCH=$(stat -c %Y "$repo/NEWS")
fi
export SOURCE_DATE_EPOCH
