#!/bin/sh
# Configures and builds MENSOLIN into build/ (or $MENSOLIN_BUILD_DIR).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BUILD_DIR:-$root/build}
"$root/scripts/ensure-packages.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$build"
