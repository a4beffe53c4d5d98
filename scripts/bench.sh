#!/bin/sh
# bench.sh: builds the benchmarks (Release, in build-bench/ or $MENSOLIN_BENCH_DIR), installs
# the stripped program into a private prefix, runs every figure with its baseline in the same
# run, and prints one table. A private X server and a private CUPS scheduler are started for
# the run and removed afterwards. Benchmarks report: a missed target shows in the table, it
# does not fail this command.
#
# MENSOLIN_BENCH_ROUNDS  paired start-up rounds and Compute clicks (20)
# MENSOLIN_BENCH_SECONDS seconds of each credits period (3)
# MENSOLIN_BENCH_PRINTS  processes that print, each its first print and 5 more (3)
# MENSOLIN_BENCH_PEERS=1 also starts four desktop calculators of Debian (installed when asked)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BENCH_DIR:-$root/build-bench}
rounds=${MENSOLIN_BENCH_ROUNDS:-20}
seconds=${MENSOLIN_BENCH_SECONDS:-3}
prints=${MENSOLIN_BENCH_PRINTS:-3}
"$root/scripts/ensure-packages.sh"
peers=""
if [ "${MENSOLIN_BENCH_PEERS:-0}" = 1 ]; then
    for exe in speedcrunch galculator qalculate-gtk kcalc; do
        command -v "$exe" >/dev/null || peers="$peers $exe"
    done
    if [ -n "$peers" ]; then
        if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $peers >&2
    fi
    peers="speedcrunch galculator qalculate-gtk kcalc"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENSOLIN_BENCH=ON >/dev/null
cmake --build "$build" >/dev/null

bin=$build/bin
work=$(mktemp -d /tmp/mensolin-bench.XXXXXX)
out=$work/results
mkdir -p "$out"
cleanup() {
    "$root/scripts/cups.sh" stop "$work/cups" >/dev/null 2>&1 || true
    "$root/scripts/xvfb.sh" stop "$work/xvfb" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
"$root/scripts/xvfb.sh" start "$work/xvfb" >/dev/null
"$root/scripts/cups.sh" start "$work/cups" >/dev/null 2>&1
display=$(cat "$work/xvfb/display")

# French settings, as the tests use: Qt reads them from these variables even where the C
# library has no French locale installed. They are given to the benchmarks only (through env),
# so that no shell here warns about a locale it cannot load.
french="LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 LANGUAGE=fr"
gb() { # gb EXECUTABLE OUTPUT [ARGS...]: a Google Benchmark executable, its JSON to OUTPUT
    exe=$1 json=$2
    shift 2
    # shellcheck disable=SC2086
    env $french "$bin/$exe" --benchmark_out="$out/$json" --benchmark_out_format=json "$@" >/dev/null 2>"$work/$json.log" ||
        { echo "$exe failed:" >&2; cat "$work/$json.log" >&2; exit 1; }
}
on() { # on offscreen|xcb COMMAND...: a command (or one of these functions) on one Qt platform
    (
        export QT_QPA_PLATFORM="$1"
        [ "$1" != xcb ] || export DISPLAY="$display"
        shift
        "$@"
    )
}

echo "computing core..." >&2
gb bench_calc calc.json --benchmark_repetitions=5
echo "a million rows through mensolin-calcul..." >&2
gb bench_calcul calcul.json
echo "the printed sheet with long names..." >&2
on offscreen gb bench_longname longname.json --benchmark_repetitions=3

# What a user runs: the installed, stripped program; the floors stripped alike.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
for floor in bench_startup_bare bench_startup_bare_text bench_startup_bare_libs; do
    strip -o "$prefix/bin/$floor" "$bin/$floor"
done
# shellcheck disable=SC2086
xprobe() { on xcb env $french CUPS_SERVER="$work/cups/sock" "$bin/xprobe" "$@"; }

echo "start-up from outside, Xvfb ($rounds paired rounds)..." >&2
set -- text="$prefix/bin/bench_startup_bare_text" mensolin="$prefix/bin/mensolin" \
    plain:empty="$prefix/bin/bench_startup_bare" plain:libs="$prefix/bin/bench_startup_bare_libs"
for exe in $peers; do
    set -- "$@" "$exe=$(command -v "$exe")"
done
xprobe startup "$rounds" "$@" >"$out/startup.json"
echo "Compute click from outside ($rounds clicks)..." >&2
xprobe compute "$rounds" "$prefix/bin/mensolin" >"$out/compute.json"
echo "credits cycle from outside (${seconds} s a period)..." >&2
xprobe credits "$seconds" "$(cat "$work/xvfb/pid")" "$prefix/bin/mensolin" \
    "$prefix/bin/bench_startup_bare_text" >"$out/credits.json"
echo "print from outside ($prints processes)..." >&2
xprobe print "$prints" 5 "$prefix/bin/mensolin" \
    "$work/cups/access_log" "$work/cups/jobs" >"$out/print.json"

echo "start-up in instructions, callgrind (main thread to the settled first paint)..." >&2
on xcb env $french "$root/bench/callgrind_startup.sh" "$prefix/bin/mensolin" \
    "$prefix/bin/bench_startup_bare_text" >"$out/callgrind.txt"

python3 "$root/bench/table.py" "$out"
awk 'NR == 1 { program = $2 } NR == 2 { printf "\nStart-up instructions (callgrind, main thread): program %d, text floor %d, %.2f x\n", program, $2, program / $2 }' "$out/callgrind.txt"
