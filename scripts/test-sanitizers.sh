#!/bin/sh
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $MENSOLIN_ASAN_DIR) and runs it with the same fixtures as the normal build: any sanitizer report
# or leak fails the test it comes from. Then, when clang is installed, builds the libFuzzer
# targets into build-fuzz/ and runs each for $MENSOLIN_FUZZ_SECONDS (20 by default).
# Arguments are handed to the suite's ctest, as scripts/test.sh does.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
asan=${MENSOLIN_ASAN_DIR:-$root/build-asan}
fuzz=${MENSOLIN_FUZZ_DIR:-$root/build-fuzz}
seconds=${MENSOLIN_FUZZ_SECONDS:-20}
supp=$root/tests/sanitizers

# Every child the tests start (the program under Xvfb, the installed program) inherits these.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if [ ! -f "$asan/build.ninja" ] || ! grep -q '^MENSOLIN_SANITIZE:BOOL=ON' "$asan/CMakeCache.txt"; then
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMENSOLIN_SANITIZE=ON -DMENSOLIN_BENCH=OFF -DMENSOLIN_WERROR=ON >/dev/null
fi
cmake --build "$asan"
(cd "$asan" && ctest --output-on-failure -j"$(nproc)" "$@")

if command -v clang++ >/dev/null 2>&1; then
    if [ ! -f "$fuzz/build.ninja" ]; then
        CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DMENSOLIN_FUZZ=ON -DMENSOLIN_BENCH=OFF -DMENSOLIN_WERROR=ON >/dev/null
    fi
    cmake -B "$fuzz" -DMENSOLIN_FUZZ_SECONDS="$seconds" >/dev/null
    cmake --build "$fuzz" --target fuzz_strtoint fuzz_editmask fuzz_symbruns
    (cd "$fuzz" && ctest -L fuzz --output-on-failure -j3)
else
    echo "clang++ not found: fuzz targets not run"
fi
