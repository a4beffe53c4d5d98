#!/bin/sh
# The Debian package, bit for bit: builds it twice, from two clones of this repository's HEAD in
# two folders of different names and depths, one after the other (the program and the package
# alone: BUILD_TESTING and the benchmarks off), and compares the two files' checksums. Fails when
# they differ, naming the files of the package that do. An uncommitted change is in neither clone.
# Works in build-repro/ (or $MENSOLIN_REPRO_DIR), made anew each run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MENSOLIN_REPRO_DIR:-$root/build-repro}
start=$(date +%s)
rm -rf "$out"
mkdir -p "$out"
head=$(git -C "$root" rev-parse HEAD)
n=0
for src in "$out/first/mensolin" "$out/the-second-clone/in/another/folder"; do
    n=$((n + 1))
    git clone -q --no-hardlinks "$root" "$src"
    git -C "$src" checkout -q "$head"
    cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DMENSOLIN_BENCH=OFF -DMENSOLIN_WERROR=ON >"$out/build-$n.log" 2>&1 &&
        cmake --build "$src/build" >>"$out/build-$n.log" 2>&1 &&
        (cd "$src/build" && cpack -G DEB -B "$out/deb-$n" >>"$out/build-$n.log" 2>&1) ||
        { cat "$out/build-$n.log"; exit 1; }
done
first=$(ls "$out"/deb-1/*.deb)
second=$(ls "$out"/deb-2/*.deb)
sum1=$(sha256sum <"$first" | cut -d' ' -f1)
sum2=$(sha256sum <"$second" | cut -d' ' -f1)
if [ "$sum1" != "$sum2" ]; then
    echo "reproducible package: NO, $(basename "$first") differs between the two builds:"
    for n in 1 2; do
        mkdir -p "$out/x-$n"
        dpkg-deb --raw-extract "$(ls "$out"/deb-$n/*.deb)" "$out/x-$n"
    done
    diff -rq "$out/x-1" "$out/x-2" || true
    exit 1
fi
echo "reproducible package: $(basename "$first") the same from two clones, sha256 $sum1" \
    "($(($(date +%s) - start)) s)"
