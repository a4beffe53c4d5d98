#!/bin/sh
# xvfb.sh start|stop DIR: a private X server for the end-to-end tests.
# start writes the display (":N") to DIR/display; stop kills the server and removes DIR.
# The screen is 1280x1024 at 24 bits unless MENSOLIN_XVFB_SCREEN names another (WxHxD).
set -eu
cmd=$1
dir=$2
case "$cmd" in
start)
    rm -rf "$dir"
    mkdir -p "$dir"
    # -displayfd lets the server pick a free display number and tell us which.
    Xvfb -displayfd 3 -screen 0 "${MENSOLIN_XVFB_SCREEN:-1280x1024x24}" -dpi 96 -nolisten tcp -noreset \
        3>"$dir/displayfd" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/pid"
    # If the test run dies before its stop, the server goes with it.
    owner=$PPID
    server=$(cat "$dir/pid")
    (
        while kill -0 "$owner" 2>/dev/null && kill -0 "$server" 2>/dev/null; do sleep 1; done
        kill "$server" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
    i=0
    while [ ! -s "$dir/displayfd" ]; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then
            echo "Xvfb did not start:" >&2
            cat "$dir/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo ":$(head -n1 "$dir/displayfd")" >"$dir/display"
    echo "Xvfb on $(cat "$dir/display")"
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null || true
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
