#!/bin/sh
# compare-grids.sh EXPECTED ACTUAL: runs both grid programs (a program is a command line, so
# that an emulator may come first) and compares their output line by line; shows the first
# lines that differ. Exit status 0 only when all 50,451 lines are present and identical.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
$1 >"$work/expected" || { echo "$1 failed (exit status $?)"; exit 1; }
$2 >"$work/actual" || { echo "$2 failed (exit status $?)"; exit 1; }
lines=$(wc -l <"$work/actual")
if cmp -s "$work/expected" "$work/actual" && [ "$lines" -eq 50451 ]; then
    echo "all $lines lines identical"
    exit 0
fi
echo "$lines lines; $(diff "$work/expected" "$work/actual" | grep -c '^>' || true) differ:"
diff "$work/expected" "$work/actual" | head -20
exit 1
