#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite.
# The X server and the private CUPS scheduler are started by ctest fixtures
# only when a selected test needs them, and torn down afterwards.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
cd "$build"
exec ctest --output-on-failure -j"$(nproc)" "$@"
