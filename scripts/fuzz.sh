#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer in a tree of their own (build/fuzz) and runs
# each for a bounded time: scripts/fuzz.sh [seconds for the document reader, default 60]
# [seconds for each other target, default 15]. The targets: the document reader, the device
# reply parser, the simulator's command parser, the network discovery record, microphone
# calibration files (".cal") and firmware update files. clang 14 cannot compile the core
# (lambdas that capture structured bindings), so clang-16 with libclang-rt-16-dev is used when
# installed. With QOR_FUZZ_TREE set to a tree configured with -DQOR_FUZZ=ON that builds them
# already (scripts/test.sh's build/test under clang), the targets are built and run from there
# instead. Ends with one line per target, "fuzz: <target>: PASS ..." or "... FAIL ..."; a
# crash, leak, hang or undefined behaviour the fuzzer finds fails the script, and its input is
# kept under build/fuzz/artifacts/<target>/.
set -eu
cd "$(dirname "$0")/.."
reader_seconds="${1:-60}"
other_seconds="${2:-15}"
build=build/fuzz
targets="fuzz_document_reader fuzz_reply_parser fuzz_simulator_commands fuzz_discovery_record
  fuzz_calibration_file fuzz_firmware_file"
mkdir -p "$build"
started=$(date +%s)
tree="${QOR_FUZZ_TREE:-}"
if [ -z "$tree" ]; then
  tree=$build
  if command -v clang++-16 >/dev/null 2>&1; then cc=clang-16; cxx=clang++-16; else cc=clang; cxx=clang++; fi
  flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # clang warns where g++ does not; warnings must not stop this build, so -Wno-error goes last.
  launcher="$PWD/$build/compile.sh"
  printf '#!/bin/sh\nif command -v ccache >/dev/null 2>&1; then exec ccache "$@" -Wno-error; fi\nexec "$@" -Wno-error\n' >"$launcher"
  chmod +x "$launcher"
  # -O1 and line tables, as fuzzing is usually built: the crash reports still name files and
  # lines, asserts stay off as in a user's build, and the tree compiles in a sixth less time than
  # at -O2 with full debug information.
  optimise="-O1 -gline-tables-only -DNDEBUG"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimise" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCCACHE_PROGRAM="$launcher" \
    -DQOR_BUILD_APP=OFF -DQOR_BUILD_BENCH=OFF -DQOR_FUZZ=ON >/dev/null
fi
# Only the fuzz targets and the libraries they link.
# shellcheck disable=SC2086 # one word per target
cmake --build "$tree" -j "$(nproc)" --target $targets
built=$(date +%s)
echo "fuzz: built in $((built - started)) s"

failed=0
# run <name> <seconds> <longest input> [libFuzzer options...]: seeds from tests/fuzz/seeds/<name>.
run() {
  name=$1 seconds=$2 max_len=$3
  shift 3
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  log="$build/$name.log"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "tests/fuzz/seeds/$name" ]; then cp tests/fuzz/seeds/"$name"/* "$corpus"/; fi
  status=0
  "$tree/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$@" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name: PASS (${runs:-?} inputs in ${seconds} s, no finding)"
  else
    tail -n 40 "$log"
    echo "fuzz: $name: FAIL (exit $status; the input is in $artifacts, the log in $log)"
    return 1
  fi
}

# The document reader starts from the test family's documents and the subwoofer family's.
mkdir -p "$build/corpus/document_reader"
cp tests/file_management/fixtures/*.qor3 "$build/corpus/document_reader"/
# A fuzzer runs on one core for a set time: with a core to spare, the document reader's long run
# goes beside the others' short ones.
reader=""
if [ "$(nproc)" -gt 1 ]; then
  run document_reader "$reader_seconds" 65536 -timeout=10 &
  reader=$!
else
  run document_reader "$reader_seconds" 65536 -timeout=10 || failed=1
fi
run reply_parser "$other_seconds" 4096 -timeout=5 || failed=1
run simulator_commands "$other_seconds" 4096 -timeout=5 || failed=1
run discovery_record "$other_seconds" 64 -timeout=5 || failed=1
run calibration_file "$other_seconds" 8192 -timeout=5 || failed=1
run firmware_file "$other_seconds" 16384 -timeout=5 || failed=1
if [ -n "$reader" ]; then wait "$reader" || failed=1; fi
finished=$(date +%s)
echo "fuzz: total $((finished - started)) s"
exit "$failed"
