#!/usr/bin/env bash
# Kills a process with SIGKILL while it saves to the settings store, again and
# again at random moments, and after every kill checks that the file still
# reads whole: the game's level, options and best times unchanged, and the
# counter the process saves either the last value it reported saved or the
# one after it.
#
#   scripts/kill-during-saves.sh [KILLS | SECONDSs] [SEED]
#
# 200 kills unless told; "600s" kills for ten minutes. The saving process is
# tests/records/storewriter from build/ (or $STOREWRITER).
set -euo pipefail
cd "$(dirname "$0")/.."
writer=${STOREWRITER:-build/tests/records/storewriter}
limit=${1:-200}
RANDOM=${2:-$$}
[ -x "$writer" ] || { echo "no $writer: build the project first" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

folder="$work/config/Quadrel的扫雷"
mkdir -p "$folder"
cp tests/records/full-settings.conf "$folder/用户设置.conf"
expected=$("$writer" dump "$work/config")

deadline=
kills=$limit
if [[ $limit == *s ]]; then
    deadline=$((SECONDS + ${limit%s}))
    kills=0
fi

saved=0 # the counter's value last reported saved
done_kills=0
while :; do
    if [ -n "$deadline" ]; then
        [ "$SECONDS" -lt "$deadline" ] || break
    else
        [ "$done_kills" -lt "$kills" ] || break
    fi
    "$writer" loop "$work/config" 计数 $((saved + 1)) >"$work/out" 2>/dev/null &
    pid=$!
    # Once the first save is through, the next ones are under way: kill within 0 to 20 ms.
    for _ in $(seq 2000); do
        [ -s "$work/out" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.002
    done
    sleep "0.0$(printf '%02d' $((RANDOM % 21)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    done_kills=$((done_kills + 1))

    last=$(tail -n 1 "$work/out")
    [ -n "$last" ] && saved=$last
    now=$("$writer" dump "$work/config" 计数)
    counter=${now##*计数=}
    if [ "${now%$'\n'计数=*}" != "$expected" ]; then
        echo "FAIL after kill $done_kills: the stored values changed:" >&2
        diff <(echo "$expected") <(echo "${now%$'\n'计数=*}") >&2 || true
        exit 1
    fi
    if [ "$counter" != "$saved" ] && [ "$counter" != "$((saved + 1))" ]; then
        echo "FAIL after kill $done_kills: counter $counter, last reported saved $saved" >&2
        exit 1
    fi
    saved=$counter
done
echo "$done_kills kills during saves: the file always read whole (counter at $saved)"
