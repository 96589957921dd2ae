#!/usr/bin/env bash
# The monkey: builds the whole game with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-monkey/) and plays it with random real
# input on an X display of its own, with a window manager and a session bus,
# for a number of actions or minutes (tests/monkey/monkey.cpp). Appends the
# run's figures to tests/monkey/runs.log unless told not to. Fails when the
# monkey found anything; the details are in the work folder it names.
#
# Usage: scripts/monkey.sh [--minutes M | --actions N] [--seed S] [--no-log]
#        scripts/monkey.sh --replay     # each seed of tests/monkey/seeds.txt
#        scripts/monkey.sh --totals     # the sums of tests/monkey/runs.log
# MONKEY_BUILD_DIR builds elsewhere than build-monkey/ (for a long run beside
# other work); MONKEY_KEEP_WORK keeps the work folder of a session without
# findings.
set -euo pipefail
cd "$(dirname "$0")/.."

budget=(--minutes 10)
seed=$RANDOM$RANDOM
log=yes
replay=no
while [ $# -gt 0 ]; do
    case $1 in
        --minutes) budget=(--minutes "$2"); shift 2 ;;
        --actions) budget=(--actions "$2"); shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --no-log) log=no; shift ;;
        --replay) replay=yes; log=no; shift ;;
        --totals)
            # Per release and Qt version, then all together. Lines from before
            # sessions noted their release were all Debian 12 with Qt 6.4.2.
            awk '/^#/ || NF == 0 { next }
                 { release = "12"; qt = "6.4.2"
                   for (i = 1; i <= NF; ++i) {
                       split($i, kv, "=")
                       if (kv[1] == "release") release = kv[2]
                       else if (kv[1] == "qt") qt = kv[2]
                   }
                   group = "Debian " release " (Qt " qt ")"
                   if (!(group in sessions)) order[++groups] = group
                   sessions[group]++; sessions["all"]++
                   for (i = 1; i <= NF; ++i) {
                       split($i, kv, "=")
                       sum[group, kv[1]] += kv[2]; sum["all", kv[1]] += kv[2]
                   } }
                 function show(group, label,    n, i, keys) {
                     printf "%s: %d sessions:", label, sessions[group]
                     n = split("minutes actions runs kills wins records late-answers findings", keys, " ")
                     for (i = 1; i <= n; ++i) printf " %s=%.10g", keys[i], sum[group, keys[i]]
                     print ""
                 }
                 END { for (i = 1; i <= groups; ++i) show(order[i], order[i])
                       show("all", "all releases") }' tests/monkey/runs.log
            exit 0 ;;
        *) echo "monkey.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh test
# The monkey preset; MONKEY_BUILD_DIR puts its build folder elsewhere.
build=build-monkey
if [ -n "${MONKEY_BUILD_DIR:-}" ]; then
    build=$MONKEY_BUILD_DIR
    cmake --preset monkey -B "$build" >/dev/null
    cmake --build "$build" -j "$(nproc)" --target tolvy-mines monkey
else
    cmake --preset monkey >/dev/null
    cmake --build --preset monkey -j "$(nproc)"
fi
# The commit the sessions play, as built now (the tree may move on meanwhile).
commit=$(git rev-parse --short HEAD)

# The Debian release and Qt version a session played on, for runs.log:
# "12", "13", ... or "sid", and Qt's upstream version ("6.8.2").
release_name() {
    local version
    version=$(cat /etc/debian_version 2>/dev/null || echo unknown)
    case $version in
        */sid) echo sid ;;
        *) echo "${version%%.*}" ;;
    esac
}
qt_version() {
    dpkg-query -W -f '${Version}' qt6-base-dev 2>/dev/null | sed -E 's/^[0-9]+://; s/[+~-].*//'
}

# One monkey session: a fresh work folder, an X display, a window manager
# and a session bus of its own (so that no missing bus makes Qt's D-Bus
# code leak at exit).
play() {
    local seed=$1; shift
    local work
    work=$(mktemp -d "${TMPDIR:-/tmp}/monkey-$seed-XXXXXX")
    echo "monkey: seed $seed, $*, work folder $work"
    # Copies inside the build tree (where the program finds the help page):
    # a rebuild while the monkey plays does not change what it plays.
    local bin=$build/sessions/$(basename "$work")
    mkdir -p "$bin"
    cp "$build/ui/tolvy-mines" "$build/tests/monkey/monkey" "$bin/"
    local output status
    set +e
    # The monkey itself is not checked for leaks; the program is, by the monkey.
    # Long runs play at the lowest priority on a busy machine: the waits for
    # windows and answers get minutes, not seconds (late answers are counted).
    local patience=30000
    [ "$(nice)" -gt 10 ] && patience=300000
    TOLVY_TEST_PATIENCE_MS=$patience ASAN_OPTIONS=detect_leaks=0 tests/xvfb-session.sh dbus-run-session -- \
        tests/monkey/window-manager-session.sh "$bin/monkey" \
        --program "$bin/tolvy-mines" --work "$work" --seed "$seed" "$@" 2>&1 | tee "$work/output.txt"
    status=${PIPESTATUS[0]}
    set -e
    rm -rf "$bin"
    output=$(cat "$work/output.txt")
    if [ "$log" = yes ]; then
        local figures
        figures=$(sed -n 's/^monkey: seed=/seed=/p' <<<"$output" | tail -n 1)
        [ -n "$figures" ] && echo "$(date -u +%Y-%m-%dT%H:%MZ) commit=$commit release=$(release_name) qt=$(qt_version) $figures" \
            >>tests/monkey/runs.log
    fi
    if [ "$status" -ne 0 ]; then
        echo "monkey: findings in $work/findings.txt"
        [ -f "$work/findings.txt" ] && head -c 20000 "$work/findings.txt"
        return 1
    fi
    [ -n "${MONKEY_KEEP_WORK:-}" ] || rm -rf "$work"
}

if [ "$replay" = yes ]; then
    failed=0
    while read -r seed actions _; do
        case $seed in ''|'#'*) continue ;; esac
        play "$seed" --actions "$actions" || failed=1
    done <tests/monkey/seeds.txt
    exit "$failed"
fi
play "$seed" "${budget[@]}"
