#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over its seed corpus
# for a bounded time. Exits 0 when nothing was found, 1 on any crash, leak,
# sanitizer report, hang or over-allocation, 77 when clang or libFuzzer is
# missing.
#   scripts/fuzz.sh [BUILD_DIR]    (default: build-fuzz/ in the repository)
#   VELMORA_FUZZ_SECONDS=N         seconds per target (default 30)
#   VELMORA_BMPSUITE=DIR           the BMP corpus (default ../shared/bmpsuite)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${VELMORA_FUZZ_SECONDS:-30}
suite=${VELMORA_BMPSUITE:-$root/../shared/bmpsuite}

cxx=${CXX:-}
case "$cxx" in
  *clang++*) ;;
  *) cxx=$(command -v clang++ || command -v clang++-14 || true) ;;
esac
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ not found (sudo apt-get install clang libclang-rt-14-dev); skipping"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$work/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$work/probe.cpp" -o "$work/probe" 2>"$work/probe.log"; then
  echo "fuzz.sh: $cxx cannot build a libFuzzer program (install libclang-rt-14-dev); skipping"
  sed 's/^/  /' "$work/probe.log" | head -5
  exit 77
fi

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_WINDOW=OFF >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log"
  echo "fuzz.sh: configuring $build failed"
  exit 1
}
cmake --build "$build" -j"$(nproc)" --target fuzz_bmp fuzz_stage fuzz_script fuzz_wav || {
  echo "fuzz.sh: building the fuzz targets failed"
  exit 1
}

# The fuzzers add what they find to their corpus, so they get copies.
mkdir -p "$work/bmp" "$work/stage" "$work/script" "$work/wav"
cp "$root"/fuzz/corpus/bmp/* "$work/bmp/"
cp "$root"/fuzz/corpus/wav/* "$work/wav/"
cp "$root"/fuzz/corpus/stage/* "$work/stage/"
# The script target starts from the scripts the tests run and the shipped
# demo, beside its own seeds of the error forms.
cp "$root"/fuzz/corpus/script/* "$work/script/"
for file in "$root"/tests/replay/*.txt "$root"/tests/crosscheck/*.txt "$root"/data/demos/*.txt; do
  [ -f "$file" ] && cp "$file" "$work/script/$(basename "$(dirname "$file")")-$(basename "$file")"
done
if [ -d "$suite" ]; then
  for group in g q b; do
    for file in "$suite/$group"/*.bmp; do
      [ -f "$file" ] && cp "$file" "$work/bmp/$group-$(basename "$file")"
    done
  done
else
  echo "fuzz.sh: no bmpsuite at $suite; fuzz_bmp starts from its own seeds only"
fi

artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0

# The targets run at once; each log is shown only when its target fails.
pids=()
for target in bmp stage script wav; do
  "$build/fuzz_$target" "$work/$target" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" >"$work/$target.log" 2>&1 &
  pids+=($!)
done

status=0
i=0
for target in bmp stage script wav; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$')
    echo "fuzz_$target: clean after ${runs:-?} runs in ${seconds}s"
  else
    echo "fuzz_$target: FAILED (reproducer in $artifacts/)"
    tail -n 60 "$work/$target.log"
    status=1
  fi
  i=$((i + 1))
done
exit $status
