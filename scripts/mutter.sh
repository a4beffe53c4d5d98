#!/bin/sh
# mutter.sh start|stop DIR: GNOME's compositor for the end-to-end tests, as on Debian's default
# desktop: mutter headless on a 1280x1024 virtual monitor, a Wayland compositor on its own D-Bus
# session bus, with its Xwayland. start writes DIR/display (Xwayland's ":N") and DIR/xauthority
# (the X cookie Xwayland asks for); stop ends mutter, its Xwayland and its bus and removes DIR.
set -eu
cmd=$1
dir=$2
case "$cmd" in
start)
    rm -rf "$dir"
    mkdir -p "$dir/runtime" "$dir/config"
    chmod 700 "$dir/runtime"
    name="mensolin-$$"
    # The machine's own settings stay out; the bus is mutter's alone, and ends with it.
    XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" \
        setsid dbus-run-session -- mutter --headless --wayland --virtual-monitor 1280x1024 \
        --wayland-display="$name" </dev/null >"$dir/mutter.log" 2>&1 &
    echo $! >"$dir/pid"
    # If the test run dies before its stop, the compositor goes with it.
    owner=$PPID
    session=$(cat "$dir/pid")
    (
        while kill -0 "$owner" 2>/dev/null && kill -0 "$session" 2>/dev/null; do sleep 1; done
        kill -- "-$session" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
    i=0
    until display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$dir/mutter.log") &&
        [ -n "$display" ] && [ -S "$dir/runtime/$name" ]; do
        i=$((i + 1))
        if [ $i -gt 200 ] || ! kill -0 "$session" 2>/dev/null; then
            echo "mutter did not start:" >&2
            cat "$dir/mutter.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "$display" >"$dir/display"
    ls "$dir/runtime"/.mutter-Xwaylandauth.* | head -n1 >"$dir/xauthority"
    # Xwayland starts with the first X client: this one waits until it manages the screen.
    i=0
    until XAUTHORITY=$(cat "$dir/xauthority") DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK \
        2>/dev/null | grep -q "window id"; do
        i=$((i + 1))
        if [ $i -gt 200 ]; then
            echo "mutter's Xwayland did not answer:" >&2
            cat "$dir/mutter.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "mutter on $display and $name"
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        # The whole session: its bus, mutter and Xwayland.
        kill -- "-$(cat "$dir/pid")" 2>/dev/null || true
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
