#!/bin/sh
# cups.sh start|restart|stop DIR [empty]: a private CUPS scheduler for the print tests, leaving
# the machine's own printing alone. Clients reach it with CUPS_SERVER=DIR/sock.
# start:   cupsd with its own configuration, spool, state and logs under DIR and one raw queue,
#          MensolinPDF, set as the default; its backend copies each job's document to DIR/jobs/.
#          With "empty" the scheduler has no queue and no default printer.
# restart: that scheduler started again on what DIR holds, its queue and its jobs, as after a
#          crash or a reboot (it writes each job's state at once, so that a kill loses none).
# stop:    ends that scheduler and removes DIR.
set -eu
cmd=${1:-}
dir=${2:-}
mode=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
[ -n "$dir" ] || { echo "usage: $0 start|restart|stop DIR [empty]" >&2; exit 2; }

# Running, and not a zombie that the process reaping it has yet to collect.
alive() {
    kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null
}

stop_scheduler() {
    if [ -f "$dir/pid" ]; then
        pid=$(cat "$dir/pid")
        # cupsd takes one to two seconds over a clean stop; a scheduler of the tests has
        # nothing to keep (a restart finds its queue and jobs in its folder again).
        kill "$pid" 2>/dev/null || true
        i=0
        while alive "$pid" && [ $i -lt 25 ]; do
            i=$((i + 1))
            sleep 0.02
        done
        kill -9 "$pid" 2>/dev/null || true
        while alive "$pid"; do sleep 0.02; done
    fi
}

# A test that dies before its stop (a crash, a timeout) must not leave a scheduler behind: a
# watcher ends the scheduler once the process that started this script is gone.
watch_owner() {
    owner=$PPID
    (
        while kill -0 "$owner" 2>/dev/null && kill -0 "$1" 2>/dev/null; do sleep 1; done
        kill "$1" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
}

run_scheduler() {
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/cupsd.out" 2>&1 &
    echo $! >"$dir/pid"
    watch_owner "$(cat "$dir/pid")"
    export CUPS_SERVER="$dir/sock"
    # lpstat exits 0 even when it cannot reach the scheduler, so its text tells.
    i=0
    until lpstat -r 2>/dev/null | grep -q 'is running'; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            echo "cupsd did not start:" >&2
            cat "$dir/cupsd.out" "$dir/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
}

case "$cmd" in
restart)
    stop_scheduler
    dir=$(cd "$dir" && pwd)
    rm -f "$dir/sock"
    run_scheduler
    ;;
start)
    stop_scheduler
    rm -rf "$dir"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    mkdir -p "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/ppd" "$dir/jobs" "$dir/serverbin/backend"
    for sub in filter daemon cgi-bin driver monitor notifier; do
        ln -s "/usr/lib/cups/$sub" "$dir/serverbin/$sub"
    done
    cp "$here/cups-backend" "$dir/serverbin/backend/mensolinpdf"
    chmod 0700 "$dir/serverbin/backend/mensolinpdf"
    # cupsd refuses to run its children as root; as root they run as lp, otherwise as ourselves.
    if [ "$(id -u)" -eq 0 ]; then
        user=lp
        group=lp
        chgrp lp "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state"
        chmod 0770 "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state"
    else
        user=$(id -un)
        group=$(id -gn)
    fi
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
MaxJobs 0
DirtyCleanInterval 0
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$dir/cups-files.conf" <<CONF
User $user
Group $group
SystemGroup root
ServerRoot $dir
ServerBin $dir/serverbin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/access_log
ErrorLog $dir/error_log
PageLog $dir/page_log
FileDevice No
CONF
    run_scheduler
    if [ "$mode" != empty ]; then
        lpadmin -p MensolinPDF -E -v "mensolinpdf:$dir/jobs" -m raw
        lpadmin -d MensolinPDF
    fi
    echo "cupsd on $dir/sock, default printer: $(lpstat -d 2>&1)"
    ;;
stop)
    stop_scheduler
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|restart|stop DIR [empty]" >&2
    exit 2
    ;;
esac
