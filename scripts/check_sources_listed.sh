#!/usr/bin/env bash
# The build lists its sources by name; fails when a C++ source under src/,
# tools/ or tests/ is named by none of the CMake files, so a new file cannot be left
# out of the build (or its test out of the test run) unnoticed.
# usage: scripts/check_sources_listed.sh [SOURCE_DIR]
set -u
root=${1:-.}
missing=0
while IFS= read -r file; do
  path=${file#"$root"/}
  if ! grep -qF -- "$path" "$root/CMakeLists.txt" "$root"/cmake/*.cmake; then
    echo "not in the build: $path"
    missing=1
  fi
done < <(find "$root/src" "$root/tools" "$root/tests" -name '*.cpp' | sort)
[ $missing -eq 0 ] && echo "every source is listed in the build"
exit $missing
