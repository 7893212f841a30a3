#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium through chromedriver (WebDriver
# over HTTP): the first open's download and first frame, the manifest and icons, offline play,
# touches and a game controller through the browser's own input, the phone's screen, every
# button by touch on two phone shapes and 16:9, and a seeded run against the node build (all in
# scripts/web_check.py). With --measure it also reports the frame rate of a three-enemy bot fight.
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
