#!/bin/sh
# Installs what is missing, builds, and starts MENSOLIN.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "${MENSOLIN_BUILD_DIR:-$root/build}/bin/mensolin"
