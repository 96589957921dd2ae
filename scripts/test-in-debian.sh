#!/usr/bin/env bash
# Runs the test command on a fresh minimal root of a Debian release, as a new
# user following the README would: debootstrap --variant=minbase from the
# mirror the host's apt already uses, /proc, /sys, /dev, /dev/pts and /dev/shm
# bound in, the committed tree (HEAD) cloned into it, scripts/run-tests.sh run
# there as root. The root is unmounted and removed afterwards, also on failure
# or Ctrl-C.
#
# Usage: scripts/test-in-debian.sh [options] RELEASE [-- COMMAND...]
#   RELEASE            bookworm, trixie, sid, ... (any suite the mirror holds)
#   --keep DIR         make (or reuse) the root in DIR and leave it there, with
#                      the clone's build folders (the next run moves it to HEAD)
#   --cache DIR        keep downloaded .debs in DIR between runs
#                      (default ${XDG_CACHE_HOME:-~/.cache}/tolvy-debian-roots)
#   --fuzz-seconds N   seconds per fuzz target (0 skips the fuzzing minutes)
#   -- COMMAND...      run COMMAND in the clone in place of scripts/run-tests.sh
# Must run as root (debootstrap, chroot, mount). Installs debootstrap when missing.
set -euo pipefail

# All in one function: bash reads it whole before running it, so an edit of
# this file during a long run cannot change what the run does next.
main() {
    cd "$(dirname "$0")/.."
    repo=$PWD

    keep=
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tolvy-debian-roots
    fuzz_seconds=
    release=
    command=(scripts/run-tests.sh)
    while [ $# -gt 0 ]; do
        case $1 in
            --keep) keep=$2; shift 2 ;;
            --cache) cache=$2; shift 2 ;;
            --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
            --) shift; command=("$@"); break ;;
            -*) echo "test-in-debian.sh: unknown option $1" >&2; exit 2 ;;
            *) release=$1; shift ;;
        esac
    done
    [ -n "$release" ] || { sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
    [ "$(id -u)" -eq 0 ] || { echo "test-in-debian.sh: must run as root" >&2; exit 1; }

    if ! command -v debootstrap >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    fi

    # The mirror: the first Debian archive in the host's apt sources (one-line or
    # deb822 format alike, as apt itself reads them), not its -updates or
    # -security suites.
    mirror=$(apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE)' 2>/dev/null |
             awk '$1 == "deb" && $3 !~ /-/ { print $2; exit }')
    [ -n "$mirror" ] || { echo "test-in-debian.sh: no Debian mirror in the host's apt sources" >&2; exit 1; }

    started=$SECONDS
    if [ -n "$keep" ]; then
        root=$(realpath -m "$keep")
        mkdir -p "$root"
    else
        root=$(mktemp -d "${TMPDIR:-/tmp}/debian-$release-XXXXXX")
        # mktemp makes the folder private; as the root of the system inside it must
        # be open to every user (the tests run programs as nobody there).
        chmod 755 "$root"
    fi

    # One run at a time in a kept root: a run's end unmounts it and ends what runs inside.
    if [ -n "$keep" ]; then
        exec 9>"$root.lock"
        flock -n 9 || { echo "test-in-debian.sh: another run uses $root" >&2; exit 1; }
    fi

    # Every mount below the root, deepest first.
    mounts_below() {
        awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/self/mounts | sort -r
    }
    cleanup() {
        local status=$?
        trap - EXIT INT TERM
        # Whatever still runs inside the root holds its mounts.
        local proc
        for proc in /proc/[0-9]*; do
            [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -9 "${proc#/proc/}" 2>/dev/null
        done
        local mount
        for mount in $(mounts_below); do
            umount "$mount" 2>/dev/null || umount -l "$mount" || true
        done
        if [ -z "$keep" ]; then
            if [ -n "$(mounts_below)" ]; then
                echo "test-in-debian.sh: $root still has mounts; not removed" >&2
            else
                rm -rf --one-file-system "$root"
            fi
        fi
        echo "test-in-debian.sh: $release, $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s, exit $status"
        exit "$status"
    }
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    mkdir -p "$cache/$release"
    cache=$(realpath "$cache/$release")
    if [ ! -x "$root/usr/bin/apt-get" ]; then
        echo "test-in-debian.sh: debootstrap $release from $mirror into $root"
        debootstrap --variant=minbase --cache-dir="$cache" "$release" "$root" "$mirror" \
            >"$root.debootstrap.log" 2>&1 || { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
        rm -f "$root.debootstrap.log"
    fi

    # No services start inside the root; unstable's Release files may have
    # expired by the host's clock.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99no-valid-until"
    # The packages apt downloads are kept outside the root, for the next run.
    echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/99keep-debs"

    for fs in proc sys dev dev/pts dev/shm var/cache/apt/archives; do
        mkdir -p "$root/$fs"
    done
    mount --bind /proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount --bind /dev/shm "$root/dev/shm"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

    # The committed tree, as a fresh clone would have it. A kept root keeps its
    # clone's build folders: the clone only moves to HEAD.
    src=$root/root/tolvy
    if [ -n "$keep" ] && [ -d "$src/.git" ]; then
        git -C "$src" fetch --quiet "$repo" HEAD
        git -C "$src" checkout --quiet --force --detach FETCH_HEAD
    else
        rm -rf "$src"
        git clone --quiet --no-checkout "$repo" "$src"
        git -C "$src" checkout --quiet --detach "$(git rev-parse HEAD)"
    fi
    echo "test-in-debian.sh: $release, commit $(git rev-parse --short HEAD), in $root; running ${command[*]}"

    environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8
                 TERM="${TERM:-dumb}")
    [ -n "$fuzz_seconds" ] && environment+=(TOLVY_FUZZ_SECONDS="$fuzz_seconds")
    # In the background, so that a signal reaches the trap at once.
    chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /root/tolvy && exec "$@"' bash "${command[@]}" &
    wait $!
}

main "$@"
