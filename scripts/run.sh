#!/bin/sh
# Installs what is missing, builds what a user runs - the program, the printing module it opens
# at its first print and the batch command, not the tests or the benchmarks - and starts MENSOLIN.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
MENSOLIN_BUILD_TARGETS="mensolin mensolin_printing mensolin-calcul" "$root/scripts/build.sh"
exec "${MENSOLIN_BUILD_DIR:-$root/build}/bin/mensolin" "$@"
