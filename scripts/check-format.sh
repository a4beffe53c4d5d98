#!/bin/sh
# Fails when a C++ file that the style covers differs from what clang-format makes of it with
# the style of .clang-format, and names each place. Version 14 is named: another version formats
# some constructs differently. With -i, formats those files in place instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# The files the style covers, as git pathspecs: every C++ source and header.
covered="*.h *.cpp"
mode="--dry-run -Werror"
[ "${1:-}" = "-i" ] && mode="-i"
cd "$root"
set -f # the patterns are git's, not the shell's
# shellcheck disable=SC2086
if ! git ls-files -z -- $covered | xargs -0 -r clang-format-14 --style=file $mode; then
    echo "check-format: formatting differs from .clang-format; scripts/check-format.sh -i mends it" >&2
    exit 1
fi
