#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, in build-fuzz/) and runs each for a while,
# seeded from its corpus in fuzz/corpus/<target>/, which it only reads.
# Fails when a target finds anything; the input that shows it is kept in
# build-fuzz/findings/.
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift

cmake --preset fuzz >/dev/null

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < build-fuzz/fuzz/fuzzers.txt
fi
# Only the fuzz targets and what they link.
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

mkdir -p build-fuzz/findings build-fuzz/logs
failed=()
for target in "${targets[@]}"; do
    [ -n "$target" ] || continue
    seeds=fuzz/corpus/$target
    # New inputs go to a scratch folder; the repository's corpus is only read.
    scratch=$(mktemp -d)
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1
             -artifact_prefix="build-fuzz/findings/$target-")
    [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
    log=build-fuzz/logs/$target.log
    echo "fuzzing $target for ${seconds}s (log: $log)"
    # Leaks are caught after each input (-detect_leaks, on by default), not at
    # exit: there the check also finds what Qt keeps for the life of the
    # process (Qt 6.11's per-thread FreeType faces), and without frame
    # pointers in Qt it cannot tell those apart by function.
    if LSAN_OPTIONS=suppressions=fuzz/lsan.supp:leak_check_at_exit=0 "build-fuzz/fuzz/$target" "${options[@]}" "$scratch" "$seeds" \
        >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/  /" || true
    else
        echo "  $target found a fault:"
        grep -B2 -A30 -E 'ERROR|runtime error|Invariant broken|==[0-9]+==|deadly signal|timeout' "$log" | head -60 | sed "s/^/  /"
        failed+=("$target")
    fi
    rm -rf "$scratch"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/findings/)"
    exit 1
fi
echo "fuzzing: no findings in ${targets[*]}"
