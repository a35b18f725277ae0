#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench) and runs each of them; extra arguments go to
# every benchmark program (for example --benchmark_filter=FFT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_deps.sh" build test
# Lets every clone of the tree share one compiler cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_APP=OFF
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
