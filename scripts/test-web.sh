#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium through chromedriver (WebDriver
# over HTTP): the page reaches the main menu, a touch tap on Survival reaches a fight, the
# picture is not blank, and a stored value survives a reload. With --measure it also reports the
# first frame, the frame rate of a three-enemy bot fight and the gzipped size of the wasm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sudo_if() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
for p in chromium chromium-driver python3; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_if apt-get update -qq
  sudo_if env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
"$root/scripts/build-web.sh" --page
exec python3 "$root/scripts/web_check.py" "$root/build-web" "$@"
