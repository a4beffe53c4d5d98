#!/bin/sh
# Installs what is missing, checks the sources' format (scripts/check-format.sh, seconds), builds,
# and runs the whole test suite; then the computing core's grid on other processors under
# emulation (scripts/test-cross.sh), the whole program, its suite and its package for arm64
# under emulation (scripts/test-arm64.sh), the package built twice from two clones
# (scripts/test-reproducible.sh), and the same suite again in the AddressSanitizer and
# UndefinedBehaviorSanitizer build, and the fuzz targets (scripts/test-sanitizers.sh).
# The X server and the private CUPS scheduler are started by ctest fixtures
# only when a selected test needs them, and torn down afterwards.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BUILD_DIR:-$root/build}
"$root/scripts/ensure-packages.sh"
"$root/scripts/check-format.sh"
MENSOLIN_BUILD_TARGETS= "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@")
"$root/scripts/test-cross.sh"
"$root/scripts/test-arm64.sh"
"$root/scripts/test-reproducible.sh"
exec "$root/scripts/test-sanitizers.sh" "$@"
