#!/usr/bin/env bash
# The monkey (tests/monkey/monkey.cpp) at an installed program for some
# minutes, on the current X display with its window manager and session bus.
# The program is not built with the sanitizers, so no sanitizer log appears;
# its crashes, hangs, exit codes and error output are still findings. The
# seed is random unless TOLVY_MONKEY_SEED gives one, and printed either way.
# On findings they are printed, and the work folder goes to
# $AUTOPKGTEST_ARTIFACTS when autopkgtest runs the test.
#
#   monkey.sh MONKEY PROGRAM MINUTES
set -euo pipefail
monkey=$1
program=$2
minutes=$3
seed=${TOLVY_MONKEY_SEED:-$RANDOM$RANDOM}

work=$(mktemp -d "${TMPDIR:-/tmp}/monkey-$seed-XXXXXX")
echo "monkey: seed $seed, $minutes minutes at $program, work folder $work"
status=0
"$monkey" --program "$program" --work "$work" --seed "$seed" --minutes "$minutes" || status=$?
if [ "$status" -ne 0 ]; then
    echo "monkey: findings with seed $seed (TOLVY_MONKEY_SEED=$seed plays the same choices)"
    [ -f "$work/findings.txt" ] && head -c 20000 "$work/findings.txt"
    if [ -n "${AUTOPKGTEST_ARTIFACTS:-}" ] && [ -d "$AUTOPKGTEST_ARTIFACTS" ]; then
        cp -r "$work" "$AUTOPKGTEST_ARTIFACTS/"
        # The fields the player saw differ, saved where it runs.
        cp realwindow-field-*.png "$AUTOPKGTEST_ARTIFACTS/$(basename "$work")/" 2>/dev/null || true
        echo "monkey: work folder copied to $AUTOPKGTEST_ARTIFACTS/$(basename "$work")"
    fi
    exit "$status"
fi
rm -rf "$work"
