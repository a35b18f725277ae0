#!/usr/bin/env bash
# Builds the test programs of the threaded parts with ThreadSanitizer (and no other sanitizer) in
# build/tsan and runs them: scripts/tsan.sh. Only those test programs and the libraries they link
# are built, at -Og with line tables only, to keep CI's time down. Ends with one line
# "tsan: PASS ..." or "tsan: FAIL ..."; a reported race fails the script.
#
# scripts/tsan.sh ui [ctest regex] builds every test program of the user interface (tests/ui/),
# the window tests (tests/windows/) and the window walks (tests/walks/) the same way, in a tree of
# their own (build/tsan-ui), with the Qt libraries' reports suppressed as well
# (scripts/tsan_qt.supp: Qt is not instrumented, so the sanitizer cannot see its locking), and
# runs them: the window tests and walks under Xvfb, as their CMake says. Its build is long, so it
# is run by hand, not in CI; the regex (default: every test) picks the tests to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# As in scripts/test.sh: a step that fails before the closing line says so.
trap 'echo "tsan: FAIL (stopped at line $LINENO: $BASH_COMMAND)"' ERR
"$root/scripts/install_deps.sh"
# Lets every clone of the tree share one compiler cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
jobs=${QOR_JOBS:-$(nproc)}
suppressions="$root/scripts/tsan.supp"
select=()
if [ "${1:-}" = ui ]; then
  build="$root/build/tsan-ui"
  # Ninja's per-folder targets: whatever test program or walk a folder gains is built with it.
  targets=(tests/ui/all tests/windows/all tests/walks/all)
  # The tests run from their own folders of the tree, so that no other test shows up.
  test_dirs=("$build/tests/ui" "$build/tests/windows" "$build/tests/walks")
  app=ON
  # TSan reads one suppression file: the project's and Qt's together.
  suppressions="$build/tsan_ui.supp"
  mkdir -p "$build"
  cat "$root/scripts/tsan.supp" "$root/scripts/tsan_qt.supp" >"$suppressions"
  [ -n "${2:-}" ] && select=(-R "$2")
else
  build="$root/build/tsan"
  targets=(test_foundation test_dsp test_calc test_pals test_device test_procedures test_measurement test_integration)
  test_dirs=("$build")
  app=OFF
fi
source "$root/scripts/sanitizer_compilers.sh"
started=$(date +%s)
# An empty build type: the flags below are all there is (asserts stay on).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-Og -g1" \
  -DCMAKE_CXX_FLAGS="-Og -g1" -DQOR_SANITIZE_THREAD=ON -DQOR_BUILD_APP=$app -DQOR_BUILD_BENCH=OFF \
  "${compilers[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
built=$(date +%s)
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=0:second_deadlock_stack=1:history_size=4}:suppressions=$suppressions"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The test programs not built here show up as "<target>_NOT_BUILT"; only the built ones run.
status=0
flaky=""
for dir in "${test_dirs[@]}"; do
  dir_status=0
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 -E '_NOT_BUILT$' "${select[@]}") || dir_status=$?
  # As in scripts/test.sh: what fails once and passes alone is named as flaky; twice fails.
  if [ "$dir_status" -ne 0 ] && [ -s "$dir/Testing/Temporary/LastTestsFailed.log" ]; then
    flaky+=$(sed 's/^[0-9]*://' "$dir/Testing/Temporary/LastTestsFailed.log" | tr '\n' ' ')
    dir_status=0
    (cd "$dir" && ctest --output-on-failure -j 1 --timeout 600 --rerun-failed) || dir_status=$?
  fi
  [ "$dir_status" -eq 0 ] || status=$dir_status
done
[ -z "$flaky" ] || echo "tsan: these failed once and passed when run again: $flaky"
finished=$(date +%s)
if [ "$status" -eq 0 ]; then
  echo "tsan: PASS (${targets[*]}; build $((built - started)) s, total $((finished - started)) s)"
else
  echo "tsan: FAIL (ctest exit $status; the races are in the output above)"
  exit 1
fi
