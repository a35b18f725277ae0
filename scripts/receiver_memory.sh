#!/usr/bin/env bash
# Runs the receiver memory walk (bench/receiver_memory_walk.cpp) once, by hand: two whole
# corrections of the earlier simulated receiver in one process, in fresh folders, under Xvfb,
# with only loopback networking. Prints the walk's memory readings ("FACT rss_..." lines).
#   scripts/receiver_memory.sh [build tree]            default build/release
#   QOR_MEMORY_WRAPPER="heaptrack -o /tmp/road" scripts/receiver_memory.sh
# runs the driver under a profiler (the wrapper's words come before the driver);
# QOR_MEMORY_OUTPUT=file keeps the driver's whole output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
driver="$build/bin/qor_receiver_memory_walk"
[ -x "$driver" ] || { echo "build $driver first (cmake --build $build --target qor_receiver_memory_walk)" >&2; exit 2; }
home=$(mktemp -d)
trap '[ -n "${QOR_MEMORY_KEEP:-}" ] || rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$home/shots"
chmod 700 "$home/runtime"
read -r -a wrapper <<< "${QOR_MEMORY_WRAPPER:-}"
unshare -rn sh -c 'ip link set lo up; exec "$@"' sh \
  env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "${wrapper[@]}" "$driver" corrections_in_a_row "$home/shots" \
  > "${QOR_MEMORY_OUTPUT:-$home/output.txt}" 2>&1 || true
grep -E '^FACT (rss|heap|threads|peak|timeout|status|missing)' "${QOR_MEMORY_OUTPUT:-$home/output.txt}" || true
