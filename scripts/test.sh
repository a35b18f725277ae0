#!/usr/bin/env bash
# Checks the layering (scripts/check_layering.sh, no build needed), installs what is missing,
# builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build/test, runs every
# test, then each test program whose tests ctest runs one by one once more whole, then fuzzes (scripts/fuzz.sh) for a bounded time: the document reader for QOR_FUZZ_SECONDS
# (default 60; 0 skips all fuzzing), each other fuzz target for QOR_FUZZ_OTHER_SECONDS (default 15).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A step that fails before the closing lines (a check, an install, the build) says so in one line,
# which .ci/run repeats at its end.
trap 'echo "test run: FAIL (stopped at line $LINENO: $BASH_COMMAND)"' ERR
# Before anything is built: an include that runs up a layer fails at once.
"$root/scripts/check_layering.sh"
"$root/scripts/install_deps.sh" build test clang
# Every text the code and the views translate has its translation in each catalogue.
"$root/scripts/check_translations.sh"
# Lets every clone of the tree share one compiler cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
build="$root/build/test"
build_started=$(date +%s)
source "$root/scripts/sanitizer_compilers.sh"
# Under clang the fuzz targets are built here too, over the tests' libraries, which spares the
# fuzzing a build of those libraries of its own (tests/fuzz/CMakeLists.txt).
fuzz_here=OFF
fuzz_tree=()
if [ "${#compilers[@]}" -gt 0 ]; then
  fuzz_here=ON
  fuzz_tree=(QOR_FUZZ_TREE="$build")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_FUZZ=$fuzz_here \
  "${compilers[@]}"
jobs=$(nproc)
cmake --build "$build" -j "$jobs"
built=$(date +%s)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
tests=0
# Half as many tests again as there are cores: a test waits part of its time (on its window, a
# timer, a fixture record another test is writing), and on two cores -j 3 took 13 minutes where
# -j 2 took 16.
test_jobs=$(( jobs + (jobs + 1) / 2 ))
(cd "$build" && ctest --output-on-failure -j "$test_jobs" --timeout 600) || tests=$?
# A test that fails once and passes when run again alone is named at the end as flaky, for a
# human to look at; the run still passes, as a fault that shows once in many runs is not this
# commit's to pay for. A test that fails twice fails the run.
flaky=""
if [ "$tests" -ne 0 ] && [ -s "$build/Testing/Temporary/LastTestsFailed.log" ]; then
  flaky=$(sed 's/^[0-9]*://' "$build/Testing/Temporary/LastTestsFailed.log" | tr '\n' ' ')
  echo "tests: running again, alone, what failed: $flaky"
  tests=0
  (cd "$build" && ctest --output-on-failure -j 1 --timeout 600 --rerun-failed) || tests=$?
fi
tested=$(date +%s)
# ctest runs each test of these programs in a process of its own; a contributor runs a program
# itself (README), all its tests in one process. Each runs so once here as well, as many at a time
# as ctest's tests: a test that leaves the process's state changed for the next one (the model
# registry, the log's sinks, the document reader's profile) fails there. As with ctest, a program
# that fails is run once more, alone: passing then, it is named as flaky; failing twice fails the
# run. Its output is kept in build/test/whole-runs/<program>.log.
whole_dir="$build/whole-runs"
rm -rf "$whole_dir"
mkdir -p "$whole_dir"
run_whole() {
  local program=$1 name started status=0
  name=$(basename "$program")
  started=$(date +%s)
  (cd "$(dirname "$program")" && QOR_TEST_BIN_DIR="$build" timeout 1800 "$program") >"$whole_dir/$name.log" 2>&1 ||
    status=$?
  echo "$name $status $(( $(date +%s) - started ))" >>"$whole_dir/results"
}
export -f run_whole
whole_failed=""
whole_flaky=""
if [ -s "$build/whole_test_programs.txt" ]; then
  build="$build" whole_dir="$whole_dir" \
    xargs -a "$build/whole_test_programs.txt" -P "$test_jobs" -I{} bash -c 'run_whole "$1"' _ {} || true
  echo "each program whole: $(sort "$whole_dir/results" |
    awk '{ printf "%s%s %s in %d s", sep, $1, ($2 == 0 ? "passed" : "failed"), $3; sep = "; " }')"
  while read -r program; do
    name=$(basename "$program")
    status=$(awk -v n="$name" '$1 == n { print $2 }' "$whole_dir/results")
    [ "$status" = 0 ] && continue
    echo "whole run of $name failed (exit ${status:-none}):"
    grep -E '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$whole_dir/$name.log" | sed 's/^/  /' || tail -n 30 "$whole_dir/$name.log"
    mv "$whole_dir/$name.log" "$whole_dir/$name.first.log"
    sed -i "/^$name /d" "$whole_dir/results"
    run_whole "$program"
    if [ "$(awk -v n="$name" '$1 == n { print $2 }' "$whole_dir/results")" = 0 ]; then
      whole_flaky+="$name(whole) "
    else
      whole_failed+="$name "
      grep -E '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$whole_dir/$name.log" | sed 's/^/  again: /' ||
        tail -n 30 "$whole_dir/$name.log"
    fi
  done <"$build/whole_test_programs.txt"
fi
flaky+="$whole_flaky"
wholes=$(date +%s)
fuzz=0
seconds=${QOR_FUZZ_SECONDS:-60}
other_seconds=${QOR_FUZZ_OTHER_SECONDS:-15}
if [ "$seconds" -gt 0 ]; then
  # The fuzzer's own sanitizer settings; the ones above are for the tests.
  env -u ASAN_OPTIONS -u UBSAN_OPTIONS "${fuzz_tree[@]}" "$root/scripts/fuzz.sh" "$seconds" "$other_seconds" || fuzz=$?
else
  echo "fuzz: skipped (QOR_FUZZ_SECONDS=0)"
fi
echo "test.sh: build $((built - build_started)) s, tests $((tested - built)) s," \
  "each program whole $((wholes - tested)) s, fuzzing $(( $(date +%s) - wholes )) s"
if [ "$tests" -ne 0 ]; then
  echo "tests: FAIL (ctest exit $tests${whole_failed:+; whole: $whole_failed})"
elif [ -n "$whole_failed" ]; then
  echo "tests: FAIL (run whole, twice: $whole_failed)"
elif [ -n "$flaky" ]; then
  echo "tests: PASS, but these failed once and passed when run again: $flaky"
else
  echo "tests: PASS"
fi
[ "$fuzz" -ne 0 ] && echo "fuzz: FAIL"
[ "$tests" -eq 0 ] && [ -z "$whole_failed" ] && [ "$fuzz" -eq 0 ] || exit 1
