#!/usr/bin/env bash
# Starts qor_talvane off-screen in a fresh home folder until it waits in the language window, then
# stops it and checks that it created its folders, wrote its log there, wrote the default settings
# and took the first-launch path (the language window waits for a choice, so the core library is
# not up yet); and that it lives in the Linux layout: bin/ with firmware/ and license/ beside it.
set -u
app=$1
bin=$(dirname "$app")
[ "$(basename "$bin")" = bin ] || { echo "qor_talvane is not in a bin folder: $app"; exit 1; }
for beside in firmware license; do
  [ -d "$bin/../$beside" ] || { echo "no $beside folder beside $bin"; exit 1; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Started in the background and watched until it has taken the first-launch path, with a generous
# limit: under the sanitizers on a loaded machine the start-up can take many seconds.
HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software ASAN_OPTIONS=detect_leaks=0 "$app" >"$home/out.txt" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  if grep -q "First time launch" "$home/out.txt" && [ -f "$home/.config/QOR Talvane/app_settings.json" ]; then
    break
  fi
  sleep 0.2
done
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "qor_talvane ended early with $?"; cat "$home/out.txt"; exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null
log="$home/.local/share/QOR Talvane/QorLog.txt"
[ -d "$home/.config/QOR Talvane" ] || { echo "no configuration folder"; exit 1; }
# The file sink is not flushed before the process is stopped, so the records are checked on
# standard output, which carries the same records.
[ -f "$log" ] || { echo "no log file at $log"; cat "$home/out.txt"; exit 1; }
grep -q "logfile is $log" "$home/out.txt" || { echo "log file path not logged"; cat "$home/out.txt"; exit 1; }
grep -q "First time init of logging" "$home/out.txt" || { echo "early init not logged"; exit 1; }
[ -f "$home/.config/QOR Talvane/app_settings.json" ] || { echo "no settings file"; cat "$home/out.txt"; exit 1; }
grep -q "First time launch" "$home/out.txt" || { echo "not a first launch"; cat "$home/out.txt"; exit 1; }
echo "qor_talvane started and logged to $log"
