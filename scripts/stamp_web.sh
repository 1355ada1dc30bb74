#!/usr/bin/env bash
# Writes the service worker of a browser build folder: the list of the
# files the page uses with the SHA-256 of each, and a build name made from them,
# so that any change to any file is a new worker with a cache of its own,
# and the worker keeps only files whose bytes are the ones listed.
#   scripts/stamp_web.sh WEB_DIR [WORKER_SOURCE]
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$1
source=${2:-$repo/src/app/web/service_worker.js}
cd "$dir"
files=$(find . -type f ! -name sw.js ! -name '.*' -printf '%P\n' | LC_ALL=C sort)
list='' later=''
while IFS= read -r file; do
  # The page takes the gzipped copy of a file that has one (the plain one
  # is node's).
  [[ -f $file.gz ]] && continue
  sum=$(sha256sum -- "$file" | cut -d' ' -f1)
  # The sounds are kept as the page first fetches them, not at install.
  if [[ $file == sound/* ]]; then
    later+="  ['$file', '$sum'],"$'\n'
  else
    list+="  ['$file', '$sum'],"$'\n'
  fi
done <<<"$files"
build=$(printf '%s' "$list$later" | sha256sum | cut -c1-16)
# The file names are our own (no quote in them); the list goes in whole.
awk -v build="$build" -v list="$list" -v later="$later" '
  /^const BUILD = / { print "const BUILD = '\''" build "'\'';"; next }
  /^const FILES = / { printf "const FILES = [\n%s];\n", list; next }
  /^const LATER = / { printf "const LATER = [\n%s];\n", later; next }
  { print }' "$source" >sw.js
echo "stamp_web: build $build"
