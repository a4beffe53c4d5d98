#!/bin/sh
# Configures and builds MENSOLIN into build/ (or $MENSOLIN_BUILD_DIR): everything, or only the
# targets named in $MENSOLIN_BUILD_TARGETS (separated by blanks), warnings as errors. Arguments go
# to the first configure of a build folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BUILD_DIR:-$root/build}
"$root/scripts/ensure-packages.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENSOLIN_WERROR=ON "$@" \
        >/dev/null
fi
if [ -n "${MENSOLIN_BUILD_TARGETS:-}" ]; then
    # shellcheck disable=SC2086
    cmake --build "$build" --target $MENSOLIN_BUILD_TARGETS
else
    cmake --build "$build"
fi
