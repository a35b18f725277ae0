#!/usr/bin/env bash
# Installs the Debian packages of the given sections of deps.txt that are missing:
#   scripts/install_deps.sh build [test] [clang]     (no section: every section)
# As root it runs apt-get; otherwise it says which packages are missing and runs apt-get through
# sudo, which may ask for the user's password; without sudo it names the packages and fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sections=" ${*:-build test clang} "
mapfile -t wanted < <(awk -v sections="$sections" '
  /^#\[[a-z]+\][[:space:]]*$/ { s = $0; gsub(/^#\[|\][[:space:]]*$/, "", s); section = s; next }
  { sub(/#.*/, ""); gsub(/[[:space:]]/, "") }
  $0 != "" && index(sections, " " section " ") { print }' "$here/deps.txt")
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages (install them as root, there is no sudo here): ${missing[*]}" >&2
    exit 1
  fi
  echo "Missing Debian packages: ${missing[*]}"
  echo "Installing them with sudo apt-get; sudo may ask for your password."
  as_root=(sudo)
else
  echo "Installing: ${missing[*]}"
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
