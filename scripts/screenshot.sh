#!/bin/sh
# screenshot.sh [FILE]: the main window as the real program shows it at start-up, grabbed from a
# private X server, for the README and the AppStream metainfo (docs/mensolin.png by default).
# French settings, so the results carry the decimal comma a French user sees.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BUILD_DIR:-$root/build}
out=${1:-$root/docs/mensolin.png}
mkdir -p "$(dirname "$out")"
MENSOLIN_BUILD_TARGETS="mensolin mensolin_printing" "$root/scripts/build.sh" >/dev/null
env=$(mktemp -d)
trap '"$root/scripts/xvfb.sh" stop "$env/xvfb" >/dev/null 2>&1 || true; rm -rf "$env"' EXIT
"$root/scripts/xvfb.sh" start "$env/xvfb" >/dev/null
export DISPLAY="$(cat "$env/xvfb/display")" LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 LANGUAGE=fr
"$root/scripts/grab-start.sh" "$build/bin/mensolin" "$out"
echo "$out"
