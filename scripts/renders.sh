#!/bin/sh
# renders.sh OUTDIR: saves what the built program draws, for comparing two builds pixel for pixel
# (compare -metric AE). In OUTDIR: the windows grabbed in-process (tests/renders), the page
# printed to a private CUPS queue as PNG at 150 dpi, and the real executable's main window at
# start-up in a private X server.
#   renders.sh OUTDIR              make the renders
#   renders.sh compare DIR1 DIR2   compare every render of DIR1 with its namesake in DIR2
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BUILD_DIR:-$root/build}
if [ "${1:-}" = compare ]; then
    status=0
    for a in "$2"/*.png; do
        b="$3/$(basename "$a")"
        ae=$(compare -metric AE "$a" "$b" null: 2>&1) || true
        echo "$(basename "$a"): $ae"
        [ "$ae" = 0 ] || status=1
    done
    exit $status
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
env=$(mktemp -d)
trap '"$root/scripts/cups.sh" stop "$env/cups" >/dev/null 2>&1 || true; "$root/scripts/xvfb.sh" stop "$env/xvfb" >/dev/null 2>&1 || true; rm -rf "$env"' EXIT
cmake --build "$build" --target mensolin mensolin_renders >"$env/build.log" || { cat "$env/build.log"; exit 1; }
"$root/scripts/cups.sh" start "$env/cups" >/dev/null
export LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 LANGUAGE=fr CUPS_SERVER="$env/cups/sock"
QT_QPA_PLATFORM=offscreen "$build/bin/mensolin_renders" "$out"
i=0
while [ -z "$(ls "$env/cups/jobs/"*.pdf 2>/dev/null)" ] && [ $i -lt 300 ]; do
    i=$((i + 1)); sleep 0.1
done
pdftoppm -r 150 -png -singlefile "$(ls "$env/cups/jobs/"*.pdf | head -n1)" "$out/page"

"$root/scripts/xvfb.sh" start "$env/xvfb" >/dev/null
export DISPLAY=$(cat "$env/xvfb/display")
"$root/scripts/grab-start.sh" "$build/bin/mensolin" "$out/x11-main-start.png"
