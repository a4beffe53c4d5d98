#!/bin/sh
# Installs the Debian packages of scripts/packages.txt that are missing.
# Nothing is done (and no sudo is asked for) when everything is already there.
# Lines of the form PACKAGE:ARCH are libraries of another processor, for the test stage that
# runs the core on it (scripts/test-cross.sh); they are handled only with --cross, after the
# rest, and never at the cost of a package of this machine: apt would upgrade the machine's own
# C library (and its kin) to the foreign one's version, so those are held at the installed
# version, and an architecture whose install would still change, or remove, a package of this
# machine is left out with a message.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cross=false
[ "${1:-}" = "--cross" ] && cross=true
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

packages=$(grep -v '^#' "$here/packages.txt" | tr -s ' \t' '\n' | grep -v '^$')
missing=""
for pkg in $(echo "$packages" | grep -v ':'); do
    installed "$pkg" || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
    echo "Installing missing Debian packages:$missing"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    $sudo apt-get install -y -q --no-install-recommends $missing
fi
$cross || exit 0

for arch in $(echo "$packages" | grep ':' | sed 's/.*://' | sort -u); do
    wanted=""
    for pkg in $(echo "$packages" | grep ":$arch\$"); do
        installed "$pkg" || wanted="$wanted $pkg"
    done
    [ -z "$wanted" ] && continue
    echo "Installing the $arch libraries of the cross test stage:$wanted"
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        $sudo dpkg --add-architecture "$arch"
        if ! $sudo apt-get update -q; then
            # A mirror without that architecture must not break the next install of the rest.
            $sudo dpkg --remove-architecture "$arch"
            $sudo apt-get update -q || true
            echo "warning: no $arch packages on this machine's mirrors; $arch left out" >&2
            continue
        fi
    fi
    # Hold every foreign copy of a package this machine has at the version it has.
    holds=""
    # shellcheck disable=SC2086
    for dep in $(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
                     --no-breaks --no-replaces --no-enhances $wanted 2>/dev/null |
                     grep "^[^ <]*:$arch\$" | sort -u); do
        version=$(dpkg-query -W -f='${Version}' "${dep%:*}:$(dpkg --print-architecture)" \
                      2>/dev/null || true)
        [ -n "$version" ] && holds="$holds $dep=$version"
    done
    # shellcheck disable=SC2086
    plan=$(apt-get install -s -q --no-install-recommends $wanted $holds 2>&1) ||
        plan="Remv (apt finds no way to install them)"
    if echo "$plan" | grep -E '^(Inst|Remv) ' | grep -qv "^[A-Za-z]* [^ ]*:$arch "; then
        echo "warning: installing the $arch libraries would change this machine's own packages; $arch left out:" >&2
        echo "$plan" | grep -E '^(Inst|Remv) ' | grep -v "^[A-Za-z]* [^ ]*:$arch " >&2
        continue
    fi
    # shellcheck disable=SC2086
    $sudo apt-get install -y -q --no-install-recommends $wanted $holds
done
