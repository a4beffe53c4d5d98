#!/bin/sh
# The whole program on 64-bit ARM, under emulation. In a Debian 12 chroot with the PC's tools and
# the arm64 libraries side by side (multiarch), made once with mmdebstrap and kept in
# $MENSOLIN_ARM64_CACHE (/var/cache/mensolin-arm64 by default) with qemu-user from
# bookworm-backports, it builds the project with cmake/aarch64-linux-gnu.cmake into build-arm64/
# (or $MENSOLIN_ARM64_DIR), runs the suite under qemu, compares the renders with this machine's
# build (every pixel within one level of 255), builds the arm64 package, has lintian check it,
# builds it again from a clone in another folder (the same bytes), and installs it in the
# chroot to run both programs. Says what ran in one summary line; fails on any fault, and when
# the chroot cannot be made.
#
# The chroot's programs run in namespaces of their own: its users mapped one to one, its own
# /proc, and its own binfmt_misc, in which arm64 programs are handed to the chroot's qemu.
# Nothing is registered for the machine itself. Needs root (as CI and scripts/test.sh have).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${MENSOLIN_ARM64_CACHE:-/var/cache/mensolin-arm64}
out=${MENSOLIN_ARM64_DIR:-$root/build-arm64}
host_build=${MENSOLIN_BUILD_DIR:-$root/build}
mirror=${MENSOLIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
chroot=$cache/chroot
start=$(date +%s)

fail() {
    echo "arm64 stage: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "not run: it needs root (mmdebstrap, namespaces)"

# The chroot's packages, from scripts/packages.txt: its libraries (-dev packages, lib*, Qt's
# platform plugins) for arm64, every tool for this machine; the cross compiler and emulator
# instead of the native compiler; nothing for the benchmarks, the fuzzers, the format check,
# the chroot itself or the other processors' stage.
packages=$(awk '
    /^#/ { skip = $0 ~ /benchmarks|format|mmdebstrap|other processors/ || (comment && skip)
           comment = 1; next }
    { comment = 0 }
    skip || NF == 0 { next }
    $1 == "g++" { print "g++-aarch64-linux-gnu"; next }
    $1 == "pkg-config" { print "pkgconf"; print "pkgconf:arm64"; next }
    $1 ~ /^lib/ || $1 ~ /^qt6-.*-dev$/ || $1 == "qt6-qpa-plugins" { print $1 ":arm64"; next }
    { print $1 }' "$root/scripts/packages.txt" | sort -u | tr '\n' ' ')
packages="$packages locales tzdata qemu-user-static/bookworm-backports"

# Made again when the list changes; a new one replaces the old only once it is complete.
if [ "$(cat "$chroot/.mensolin-packages" 2>/dev/null)" != "$packages" ]; then
    command -v mmdebstrap >/dev/null || fail "no chroot: mmdebstrap is not installed"
    echo "arm64: making the chroot in $chroot"
    rm -rf "$chroot.new"
    mkdir -p "$cache"
    # shellcheck disable=SC2016
    if ! mmdebstrap --variant=apt --architectures=amd64,arm64 \
        --include="$(echo "$packages" | tr -s ' ' ',' | sed 's/,$//')" \
        --customize-hook='sed -i -E "s/^# *((fr_FR|en_US|de_DE).UTF-8)/\1/" "$1/etc/locale.gen"' \
        --customize-hook='chroot "$1" locale-gen >/dev/null' \
        bookworm "$chroot.new" \
        "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
        "deb $mirror bookworm-backports main" "deb $mirror-security bookworm-security main" \
        >"$cache/mmdebstrap.log" 2>&1; then
        rm -rf "$chroot.new"
        fail "no chroot: mmdebstrap could not make it from $mirror (see $cache/mmdebstrap.log); arm64 not tested"
    fi
    echo "$packages" >"$chroot.new/.mensolin-packages"
    rm -rf "$chroot"
    mv "$chroot.new" "$chroot"
fi
[ -x "$chroot/usr/bin/qemu-aarch64-static" ] || fail "no qemu-aarch64-static in $chroot"

# inchroot COMMAND: runs the shell command in the chroot, in its namespaces, with this
# repository at the same path as here.
inchroot() {
    ns=$(mktemp -d)
    mkfifo "$ns/go"
    # shellcheck disable=SC2016
    unshare --user --mount --pid --fork --kill-child sh -c '
        read -r _ <"$1/go"
        c=$2
        mount --rbind /dev "$c/dev"
        mount -t proc proc "$c/proc"
        mount --rbind /sys "$c/sys"
        mount -t tmpfs tmpfs "$c/tmp"
        # After the tmpfs: a repository under /tmp needs its mount point inside it.
        mkdir -p "$c$3"
        mount --bind "$3" "$c$3"
        mount -t binfmt_misc binfmt_misc "$c/proc/sys/fs/binfmt_misc"
        printf "%s" ":qemu-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$c/usr/bin/qemu-aarch64-static:F" \
            >"$c/proc/sys/fs/binfmt_misc/register"
        exec chroot "$c" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb \
            LANG=C.UTF-8 sh -c "cd \"$3\" && $4"' sh "$ns" "$chroot" "$root" "$1" &
    pid=$!
    # The namespace exists once unshare has made it; then its users are mapped to ours.
    i=0
    while [ "$(readlink /proc/$pid/ns/user)" = "$(readlink /proc/self/ns/user)" ]; do
        i=$((i + 1))
        [ $i -lt 500 ] || fail "the chroot's namespace was not made"
        sleep 0.01
    done
    echo "0 0 65536" >/proc/$pid/uid_map
    echo "0 0 65536" >/proc/$pid/gid_map
    echo go >"$ns/go"
    status=0
    wait $pid || status=$?
    rm -rf "$ns"
    return $status
}

# The build, with the same options as scripts/build.sh.
toolchain=$root/cmake/aarch64-linux-gnu.cmake
if [ ! -f "$out/build.ninja" ]; then
    # One X server and one CUPS queue for the end-to-end tests: emulated programs side by side on
    # four pairs miss the tests' waits for a window.
    inchroot "cmake -S . -B '$out' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENSOLIN_WERROR=ON \
        -DMENSOLIN_X_PAIRS=1 -DCMAKE_TOOLCHAIN_FILE='$toolchain' >/dev/null" ||
        fail "the arm64 build does not configure"
fi
built=$(date +%s)
inchroot "cmake --build '$out' >'$out/build.log' 2>&1" || { cat "$out/build.log"; fail "the arm64 build failed"; }
echo "arm64: built in $(($(date +%s) - built)) s"

# The suite under qemu.
suite_status=0
# GNOME's compositor's runs (the _mutter variants, tst_wayland) are the native suite's: under the
# emulator the program answers the compositor too slowly for them (the Wayland-only run timed
# out at 300 s, prints under mutter never reached the queue), which says nothing of arm64.
unrun='_mutter$|^tst_wayland$'
echo "arm64: not run under the emulator: the tests under GNOME's compositor ($unrun), too slow there"
inchroot "cd '$out' && ctest --output-on-failure -j$(nproc) -E '$unrun' >'$out/suite.log' 2>&1" ||
    suite_status=$?
[ $suite_status = 0 ] || cat "$out/suite.log"
tests=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$out/suite.log")
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$out/suite.log")
skips=$(grep '^SKIP   : ' "$out/Testing/Temporary/LastTest.log" | sed 's/^SKIP   : //' | sort -u)

# The renders, against this machine's build.
renders_status=0
"$root/scripts/renders.sh" "$out/renders-amd64" >"$out/renders.log" 2>&1 ||
    { cat "$out/renders.log"; fail "this machine's renders could not be made"; }
inchroot "MENSOLIN_BUILD_DIR='$out' ./scripts/renders.sh '$out/renders-arm64' >'$out/renders.log' 2>&1" ||
    { cat "$out/renders.log"; fail "the arm64 renders could not be made"; }
pixels=0 differing=0 files=0
for a in "$out/renders-amd64"/*.png; do
    b=$out/renders-arm64/$(basename "$a")
    files=$((files + 1))
    size=$(identify -format '%w*%h' "$a")
    # shellcheck disable=SC2004 # $size is "W*H", to be multiplied
    pixels=$((pixels + $size))
    ae=$(compare -metric AE "$a" "$b" null: 2>&1) || true
    # The largest difference of one channel, in ImageMagick's levels (65535 for 255 of ours).
    peak=$(compare -metric PAE "$a" "$b" null: 2>&1 | cut -d' ' -f1) || true
    case "$ae" in *[!0-9]* | "") echo "$(basename "$a"): $ae"; renders_status=1; continue ;; esac
    differing=$((differing + ae))
    if [ "${peak%.*}" -gt 257 ]; then
        echo "$(basename "$a"): $ae pixels differ, by up to $peak of 65535 (more than one level)"
        renders_status=1
    fi
done

# The package: its architecture, lintian, the same bytes from a clone in another folder, and
# the installed programs.
package_status=0
rm -rf "$out/deb" "$out/deb-again" "$out/clone"
inchroot "cd '$out' && cpack -G DEB -B '$out/deb' >'$out/deb.log' 2>&1" || { cat "$out/deb.log"; fail "cpack failed"; }
deb=$out/deb/mensolin_1.0-1_arm64.deb
[ -f "$deb" ] || fail "no $deb (cpack made $(ls "$out/deb"))"
arch=$(dpkg-deb --field "$deb" Architecture)
[ "$arch" = arm64 ] || { echo "arm64: the package says Architecture: $arch"; package_status=1; }
lintian=clean
lintian_out=$(inchroot "lintian --fail-on error,warning '$deb' 2>&1") || lintian="failed"
if echo "$lintian_out" | grep -E '^(E|W):' || [ "$lintian" != clean ]; then
    echo "$lintian_out"
    lintian="NOT clean"
    package_status=1
fi
git clone -q --no-hardlinks "$root" "$out/clone/elsewhere/mensolin"
git -C "$out/clone/elsewhere/mensolin" checkout -q "$(git -C "$root" rev-parse HEAD)"
# Its build folder has the same name as the first's (the compiler's working folder is in the
# debug information that the build IDs are made from).
again_build=$(basename "$out")
inchroot "cd '$out/clone/elsewhere/mensolin' && cmake -S . -B '$again_build' -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DMENSOLIN_BENCH=OFF -DMENSOLIN_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE='$toolchain' >/dev/null && cmake --build '$again_build' >/dev/null && \
    cd '$again_build' && cpack -G DEB -B '$out/deb-again' >/dev/null" ||
    fail "the second arm64 package could not be built"
sum=$(sha256sum <"$deb" | cut -d' ' -f1)
again=$(sha256sum <"$out/deb-again/mensolin_1.0-1_arm64.deb" | cut -d' ' -f1)
[ "$sum" = "$again" ] || { echo "arm64: the package built again differs ($sum, $again)"; package_status=1; }
# Git knows no uncommitted change: the clone is HEAD's.
expected=$("$host_build/bin/mensolin-calcul" 170 65)
# Qt's translations are installed for this machine's processor and, being data without
# Multi-Arch, cannot answer an arm64 package's need: dpkg may find that one dependency unmet,
# and no other, before it is let pass.
cat >"$out/install.sh" <<'EOS'
set -eu
dpkg --unpack "$1" >/dev/null
unmet=$(dpkg --configure mensolin 2>&1 | sed -n 's/^ mensolin:arm64 depends on \(.*\)\.$/\1/p')
case "$unmet" in
"") ;;
qt6-translations-l10n) dpkg --force-depends --configure mensolin >/dev/null 2>&1 ;;
*) echo "unmet dependencies: $unmet"; dpkg --purge mensolin >/dev/null; exit 1 ;;
esac
dpkg-query -W -f='${Status}\n' mensolin | grep -q ' installed$' || { echo "mensolin not installed"; exit 1; }
status=0
mensolin --version && mensolin-calcul 170 65 || status=$?
dpkg --purge mensolin >/dev/null
exit $status
EOS
installed=$(inchroot "sh '$out/install.sh' '$deb'") || package_status=1
version=$(echo "$installed" | head -n1)
[ "$version" = "MENSOLIN 1.0" ] || { echo "arm64: installed mensolin --version says: $version"; package_status=1; }
[ "$(echo "$installed" | tail -n +2)" = "$expected" ] ||
    { echo "arm64: installed mensolin-calcul 170 65 says:"; echo "$installed"; package_status=1; }

echo "arm64 (qemu $("$chroot/usr/bin/qemu-aarch64-static" --version | head -n1 | awk '{print $3}')):" \
    "suite: ${tests:-?} tests run, $((${tests:-0} - ${failed:-0})) passed, ${failed:-?} failed;" \
    "$(echo "$skips" | grep -c . || true) test functions skipped (below);" \
    "renders: $files files, $pixels pixels compared, $differing differ," \
    "$([ $renders_status = 0 ] && echo "each by one level at most" || echo "SOME by more (above)");" \
    "package: $arch, lintian $lintian," \
    "the same bytes from a clone ($([ "$sum" = "$again" ] && echo yes || echo NO))," \
    "installed: '$version', 170 65 $([ "$(echo "$installed" | tail -n +2)" = "$expected" ] && echo as || echo NOT as) on amd64;" \
    "$(($(date +%s) - start)) s"
[ -z "$skips" ] || echo "$skips" | sed 's/^/arm64: skipped: /'
[ $suite_status = 0 ] && [ $renders_status = 0 ] && [ $package_status = 0 ]
