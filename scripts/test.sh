#!/usr/bin/env bash
# Builds and runs every test: the whole suite in a normal build, the browser
# build against it, the suite again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
# Installs missing packages first (as root) or says what to install.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

scripts/deps.sh test || exit 1
# The release test makes the web folder too: with Emscripten installed now
# rather than by the browser suite, it runs in the normal pass and is not
# skipped on a machine that never had it.
scripts/deps.sh web-build || echo "the release test will be skipped: Emscripten cannot be installed"

passed=0
failed=0
failures=""
tests_passed=0
tests_failed=0

note() { printf '\n== %s\n' "$*"; }
record() {  # name, exit code
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); failures="$failures $1"; fi
}

# Runs one build's suite; $1 the folder, $2 the ctest label to leave out (or
# nothing), the rest cmake options.
suite() {
  local dir=$1 exclude=$2
  shift 2
  note "configure $dir"
  cmake -S "$root" -B "$dir" -DVELMORA_WERROR=ON -DVELMORA_TESTS=ON -DVELMORA_WINDOW=ON "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
  note "build $dir"
  cmake --build "$dir" -j "$jobs" 2>&1 | grep -E 'error|warning|Error' ; [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
  note "test $dir"
  local args=(--test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600)
  [ -n "$exclude" ] && args+=(-LE "$exclude")
  ctest "${args[@]}" 2>&1 | tee "$dir.ctest.log"
  local rc=${PIPESTATUS[0]}
  # "97% tests passed, 3 tests failed out of 100"
  local line total bad
  line=$(grep -E 'tests failed out of [0-9]+' "$dir.ctest.log" | tail -n 1)
  if [ -n "$line" ]; then
    bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of.*/\1/')
    total=$(echo "$line" | sed -E 's/.*out of ([0-9]+).*/\1/')
    tests_passed=$((tests_passed + total - bad))
    tests_failed=$((tests_failed + bad))
  fi
  return "$rc"
}

mkdir -p build build-asan
suite build "" ; record "normal-build" $?
# The browser build: Emscripten's program under node against the native
# replays, and the page in a headless Chromium. Skipped when the tools
# cannot be had.
web_suite() {
  scripts/deps.sh web || { echo "web tests skipped: their packages cannot be installed"; return 77; }
  scripts/build_web.sh build build-web >build-web.log 2>&1
  local rc=$?
  [ $rc -eq 0 ] || { cat build-web.log; return $rc; }
  local failed=0 ran=0 test
  for test in node_replay browser app; do
    bash "tests/web/${test}_test.sh" build/velmora build-web "$root" >"build-web.$test.log" 2>&1
    rc=$?
    tail -n 3 "build-web.$test.log"
    if [ $rc -eq 77 ]; then continue; fi
    ran=$((ran + 1))
    if [ $rc -eq 0 ]; then
      tests_passed=$((tests_passed + 1))
    else
      cat "build-web.$test.log"; failed=1; tests_failed=$((tests_failed + 1))
    fi
  done
  [ $ran -gt 0 ] || return 77
  return $failed
}
note "web"
web_suite
rc=$?
if [ $rc -eq 77 ]; then echo "web tests skipped"; else record "web" $rc; fi

# The Win32 program is the same core under MinGW and Wine, with no
# sanitizer there, and the Debian package is a release build of its own:
# the sanitizer pass leaves both to the normal one.
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  suite build-asan 'win32|package' -DVELMORA_SANITIZE=ON ; record "sanitizer-build" $?

note "fuzz"
scripts/fuzz.sh build-fuzz
rc=$?
if [ $rc -eq 77 ]; then echo "fuzzing skipped"; else record "fuzz" $rc; fi

echo
[ -n "$failures" ] && echo "failed:$failures"
echo "suites: $passed passed, $failed failed"
echo "tests: $tests_passed passed, $tests_failed failed"
[ "$failed" -eq 0 ]
