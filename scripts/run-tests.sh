#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the whole project, then the rules again under AddressSanitizer and
# UndefinedBehaviorSanitizer (with the soak), then a minute of each fuzz
# target, then the monkey on the whole game under the sanitizers. Each
# configuration is a preset of CMakePresets.json with a build folder of its
# own. A failing step still lets the later ones run; the last line totals
# them all. Fails when any test fails or none ran, or fuzzing or the monkey
# finds anything.
#
# TOLVY_FUZZ_SECONDS sets the seconds per fuzz target (default 60; 0 skips
# the fuzzing minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0
failed=0
skipped=0
failures=()

# Adds a ctest run's passed, failed and skipped tests to the totals.
count_ctest() {
    local total fails skips
    read -r fails total < <(sed -nE 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$1" | tail -n 1)
    skips=$(grep -cE '^[[:space:]]*[0-9]+ - .*[(]Skipped[)]$' "$1" || true)
    passed=$((passed + ${total:-0} - ${fails:-0} - skips))
    failed=$((failed + ${fails:-0}))
    skipped=$((skipped + skips))
}

# A step that fails without a count of its own counts as one failed test.
failed_step() {
    failures+=("$1")
    [ "${2:-}" = counted ] || failed=$((failed + 1))
}

# Builds and runs the CTest tests of one preset.
ctest_preset() {
    local preset=$1
    shift
    cmake --preset "$preset" >/dev/null
    if ! cmake --build --preset "$preset" -j "$jobs"; then
        failed_step "build ($preset)"
        return
    fi
    if ! "$@" ctest --preset "$preset" -j "$jobs" | tee "$logs/$preset"; then
        failures+=("ctest ($preset)")
        grep -q 'tests passed,' "$logs/$preset" || failed=$((failed + 1))
    fi
    count_ctest "$logs/$preset"
}

# The whole project and its tests (build/).
ctest_preset test
# The rules again under the sanitizers, with the soak (build-sanitize/).
ctest_preset sanitize

# Each fuzz target for a while, seeded from its corpus in fuzz/corpus/.
fuzz_seconds=${TOLVY_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    scripts/fuzz.sh "$fuzz_seconds" | tee "$logs/fuzz" || failed_step fuzzing
    passed=$((passed + $(grep -c '^fuzzing .* for ' "$logs/fuzz" || true)))
else
    echo "fuzzing skipped (TOLVY_FUZZ_SECONDS=0)"
fi

# The whole game under the sanitizers, played by the monkey with random real
# input for a fixed number of actions, then each seed that once found a fault.
scripts/monkey.sh --actions 600 --seed 1 --no-log | tee "$logs/monkey" || failed_step monkey
scripts/monkey.sh --replay | tee -a "$logs/monkey" || failed_step "monkey replay"
passed=$((passed + $(grep -c '^monkey: seed=' "$logs/monkey" || true)))

echo
if [ ${#failures[@]} -gt 0 ]; then
    echo "all tests: $passed passed, $failed failed, $skipped skipped (failed: ${failures[*]})"
    exit 1
fi
echo "all tests: $passed passed, 0 failed, $skipped skipped"
