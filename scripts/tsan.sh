#!/usr/bin/env bash
# Builds the test programs of the threaded parts with ThreadSanitizer (and no other sanitizer) in
# build/tsan and runs them: scripts/tsan.sh. Only those test programs and the libraries they link
# are built, at -O1 with line tables only, to keep CI's time down. Ends with one line
# "tsan: PASS ..." or "tsan: FAIL ..."; a reported race fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh"
# Lets every clone of the tree share one compiler cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
build="$root/build/tsan"
jobs=${QOR_JOBS:-$(nproc)}
targets=(test_foundation test_pals test_device test_procedures test_measurement test_integration)
started=$(date +%s)
# An empty build type: the flags below are all there is (asserts stay on).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="-O1 -g1" -DQOR_SANITIZE_THREAD=ON -DQOR_BUILD_APP=OFF -DQOR_BUILD_BENCH=OFF \
  >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
built=$(date +%s)
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=0:second_deadlock_stack=1:history_size=4}:suppressions=$root/scripts/tsan.supp"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The test programs not built here show up as "<target>_NOT_BUILT"; only the built ones run.
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600 -E '_NOT_BUILT$') || status=$?
finished=$(date +%s)
if [ "$status" -eq 0 ]; then
  echo "tsan: PASS (${targets[*]}; build $((built - started)) s, total $((finished - started)) s)"
else
  echo "tsan: FAIL (ctest exit $status; the races are in the output above)"
  exit 1
fi
