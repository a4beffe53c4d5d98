#!/bin/sh
# Installs what is missing, builds what the program needs - the program and the printing module
# it opens at its first print, not the tests or the benchmarks - and starts MENSOLIN.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
MENSOLIN_BUILD_TARGETS="mensolin mensolin_printing" "$root/scripts/build.sh"
exec "${MENSOLIN_BUILD_DIR:-$root/build}/bin/mensolin" "$@"
