#!/bin/sh
# grab-start.sh EXE FILE: starts the program EXE on $DISPLAY, grabs its main window into FILE once
# its first paint has reached the server, and ends the program.
# Mapped is not yet painted: until the program's first paint the window shows one colour (the
# server's background), and a paint still under way would differ from the next grab. So the grab
# kept is the first that has more than one colour and matches the one before it. The program
# paints nothing after that by itself at start-up.
set -eu
exe=$1
out=$2
tmp=$(mktemp -d)
"$exe" 2>"$tmp/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
fail() {
    echo "grab-start.sh: $1; the program's errors:" >&2
    cat "$tmp/stderr" >&2
    exit 1
}
# Polls every 0.1 s, for 30 s at most unless MENSOLIN_GRAB_TRIES sets another number of polls.
tries=${MENSOLIN_GRAB_TRIES:-300}
i=0
win=
while [ -z "$win" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    [ $i -lt "$tries" ] || fail "no visible window"
    i=$((i + 1))
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || true
    [ -n "$win" ] || sleep 0.1
done
prev=
while :; do
    [ $i -lt "$tries" ] || fail "the window never showed a settled first paint"
    i=$((i + 1))
    shot="$tmp/shot$i.${out##*.}"
    if import -window "$win" "$shot" 2>/dev/null &&
        [ "$(identify -format %k "$shot")" -gt 1 ] &&
        [ -n "$prev" ] && [ "$(compare -metric AE "$prev" "$shot" null: 2>&1)" = 0 ]; then
        break
    fi
    prev=$shot
    sleep 0.1
done
cp "$shot" "$out"
