#!/bin/sh
# callgrind_startup.sh EXE...: the instructions each program's main thread executes from its
# start until its first window shows a settled first paint (the program then idles), counted by
# callgrind on the X server $DISPLAY. Unlike wall times these do not move with the machine's
# load, so they compare across runs and machines of one kind. Prints one line per program: its
# name and the count.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
for exe in "$@"; do
    tmp=$(mktemp -d)
    # The same process id through the exec, so the grab finds the program's window.
    printf '#!/bin/sh\nexec valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file=%s "%s"\n' \
        "$tmp/cg.out" "$exe" >"$tmp/run"
    chmod +x "$tmp/run"
    MENSOLIN_GRAB_TRIES=1200 "$root/scripts/grab-start.sh" "$tmp/run" "$tmp/first.png"
    # grab-start.sh ends the program; callgrind writes each thread's counts as it goes.
    i=0
    while ! grep -qs '^summary:' "$tmp/cg.out-01" && [ $i -lt 300 ]; do
        i=$((i + 1))
        sleep 0.1
    done
    printf '%s %s\n' "$(basename "$exe")" "$(sed -n 's/^summary: //p' "$tmp/cg.out-01")"
    rm -rf "$tmp"
done
