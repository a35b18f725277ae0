#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer in a tree of their own (build/fuzz) and runs
# each for a bounded time: scripts/fuzz.sh [seconds, default 60]. clang 14 cannot compile the core
# (lambdas that capture structured bindings), so clang-16 with libclang-rt-16-dev is used when
# installed. Ends with one line "fuzz: document reader: PASS ..." or "... FAIL ..."; a crash,
# leak or undefined behaviour the fuzzer finds fails the script, and its input is kept under
# build/fuzz/artifacts.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
if command -v clang++-16 >/dev/null 2>&1; then cc=clang-16; cxx=clang++-16; else cc=clang; cxx=clang++; fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# clang warns where g++ does not; warnings must not stop this build, so -Wno-error goes last.
mkdir -p "$build"
launcher="$PWD/$build/compile.sh"
printf '#!/bin/sh\nif command -v ccache >/dev/null 2>&1; then exec ccache "$@" -Wno-error; fi\nexec "$@" -Wno-error\n' >"$launcher"
chmod +x "$launcher"
started=$(date +%s)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCCACHE_PROGRAM="$launcher" \
  -DQOR_BUILD_APP=OFF -DQOR_BUILD_BENCH=OFF -DQOR_FUZZ=ON >/dev/null
# Only the fuzz target and the libraries it links.
cmake --build "$build" -j "$(nproc)" --target fuzz_document_reader
built=$(date +%s)
corpus="$build/corpus/document_reader"
artifacts="$build/artifacts/document_reader/"
mkdir -p "$corpus" "$artifacts"
cp tests/file_management/fixtures/*.qor3 "$corpus"/
log="$build/document_reader.log"
status=0
"$build"/tests/fuzz/fuzz_document_reader -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" >"$log" 2>&1 || status=$?
tail -n 25 "$log"
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
finished=$(date +%s)
if [ "$status" -eq 0 ]; then
  echo "fuzz: document reader: PASS (${runs:-?} inputs in ${seconds} s, no crash; build $((built - started)) s, total $((finished - started)) s)"
else
  echo "fuzz: document reader: FAIL (exit $status; the input is in $artifacts, the log in $log)"
  exit 1
fi
