#!/bin/sh
# run-fuzzer.sh FUZZER CORPUS WORKDIR SECONDS: runs one libFuzzer target for SECONDS on a copy of
# its checked-in CORPUS in WORKDIR, then reports the executions it made. A crash or a sanitizer
# report fails, and the input that caused it stays in WORKDIR/artifacts/.
set -eu
fuzzer=$1
corpus=$2
work=$3
seconds=$4
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$corpus"/* "$work/corpus/"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
grep -E '^stat::number_of_executed_units|^Done|ERROR|property broken' "$work/log" || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log"
    echo "fuzzer failed; inputs in $work/artifacts/" >&2
fi
exit "$status"
