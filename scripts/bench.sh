#!/bin/sh
# bench.sh: builds the benchmarks (Release, in build-bench/ or $MENSOLIN_BENCH_DIR), runs every
# one of them with its baseline in the same run, and prints one table. A private X server and a
# private CUPS scheduler are started for the run and removed afterwards. Benchmarks report: a
# missed target shows in the table, it does not fail this command.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MENSOLIN_BENCH_DIR:-$root/build-bench}
rounds=${MENSOLIN_BENCH_ROUNDS:-20}
"$root/scripts/ensure-packages.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENSOLIN_BENCH=ON >/dev/null
cmake --build "$build" --target bench_calc startup_runner bench_startup_mensolin \
    bench_startup_bare bench_startup_bare_libs bench_startup_bare_text bench_compute bench_credits bench_print \
    bench_calcul >/dev/null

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
for platform in offscreen xcb; do
    echo "start-up and memory, $platform ($rounds rounds)..." >&2
    # shellcheck disable=SC2086
    on $platform env $french "$bin/startup_runner" "$rounds" bare="$bin/bench_startup_bare" \
        bare_libs="$bin/bench_startup_bare_libs" bare_text="$bin/bench_startup_bare_text" \
        mensolin="$bin/bench_startup_mensolin" \
        >"$out/startup-$platform.json"
    echo "Compute click, $platform..." >&2
    on $platform gb bench_compute "compute-$platform.json" --benchmark_repetitions=5
    echo "credits cycle, $platform..." >&2
    on $platform gb bench_credits "credits-$platform.json"
done
# Each print benchmark runs 10 jobs; the backend writes each job's document once the scheduler
# has run it, so the count of documents tells whether every job really reached the queue.
jobs() { ls "$work/cups/jobs" | grep -c '\.pdf$' || true; }
wait_jobs() { # wait_jobs N: until N documents are there, or 10 s
    i=0
    while [ "$(jobs)" -lt "$1" ] && [ $i -lt 100 ]; do
        i=$((i + 1))
        sleep 0.1
    done
}
echo "print..." >&2
CUPS_SERVER=$work/cups/sock on offscreen gb bench_print print-sheet.json --benchmark_filter=BM_PrintSheet
wait_jobs 10
jobs >"$out/print-sheet-jobs.txt"
CUPS_SERVER=$work/cups/sock on offscreen gb bench_print print-line.json --benchmark_filter=BM_PrintOneLine
wait_jobs "$(($(cat "$out/print-sheet-jobs.txt") + 10))"
echo $(($(jobs) - $(cat "$out/print-sheet-jobs.txt"))) >"$out/print-line-jobs.txt"

python3 "$root/bench/table.py" "$out"
