#!/bin/sh
# The computing core on other processors: builds the core and the grid driver
# (tests/grid/cross) with Debian's cross compilers, runs the 50,451-pair grid under qemu-user
# and compares every line with the same build for this machine. The programs run on the
# processor's own C library, installed with its MPFR (multiarch): the cross compilers' copy
# (/usr/TRIPLET, for qemu's -L) is an older release, and a program that mixes it with the newer
# multiarch one aborts at start-up on ppc64el and s390x. Says which processors ran and
# which could not (no cross compiler, emulator or MPFR for it: see scripts/packages.txt);
# fails when a line differs, or when no processor ran at all.
# Builds go to build-cross/ (or $MENSOLIN_CROSS_DIR); MENSOLIN_CROSS_TARGETS limits the list.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MENSOLIN_CROSS_DIR:-$root/build-cross}
# name, compiler prefix, emulator
all="aarch64:aarch64-linux-gnu:qemu-aarch64
armhf:arm-linux-gnueabihf:qemu-arm
i386:i686-linux-gnu:qemu-i386
ppc64el:powerpc64le-linux-gnu:qemu-ppc64le
s390x:s390x-linux-gnu:qemu-s390x"
targets=${MENSOLIN_CROSS_TARGETS:-$(echo "$all" | cut -d: -f1)}
"$root/scripts/ensure-packages.sh" --cross

build() { # build DIR [cmake arguments...]
    dir=$1
    shift
    [ -f "$dir/build.ninja" ] ||
        cmake -S "$root/tests/grid/cross" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" >"$dir.log" 2>&1 || { cat "$dir.log"; return 1; }
}

mkdir -p "$out"
host=$(uname -m)
build "$out/$host"
ran="" differ="" missing=""
for name in $targets; do
    line=$(echo "$all" | grep "^$name:") || { echo "unknown processor $name" >&2; exit 2; }
    prefix=$(echo "$line" | cut -d: -f2)
    emulator=$(echo "$line" | cut -d: -f3)
    multiarch=$("$prefix-g++" -print-multiarch 2>/dev/null || true)
    if ! command -v "$emulator" >/dev/null || [ -z "$multiarch" ] ||
        [ ! -e "/usr/lib/$multiarch/libmpfr.so" ]; then
        missing="$missing $name"
        echo "$name: not run (needs $prefix-g++, $emulator and the $multiarch MPFR)"
        continue
    fi
    start=$(date +%s)
    build "$out/$name" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$name" \
        -DCMAKE_CXX_COMPILER="$prefix-g++"
    if result=$(sh "$root/tests/grid/compare-grids.sh" "$out/$host/grid_driver" \
        "$emulator $out/$name/grid_driver"); then
        echo "$name ($emulator): $result, as on $host ($(($(date +%s) - start)) s)"
    else
        echo "$name ($emulator): differs from $host:"
        echo "$result"
        differ="$differ $name"
    fi
    ran="$ran $name"
done
echo "grid on other processors: ran:${ran:- none}; not run:${missing:- none}; differing:${differ:- none}"
[ -n "$ran" ] && [ -z "$differ" ]
