#!/usr/bin/env bash
# The README's two commands in the order a new player runs them, on a fresh
# clone of the committed tree: the game command first (building the game
# without starting it), then the test command's configuration, which must
# still hold every test. Each command has a build folder of its own, so
# neither turns off what the other needs.
#
#   gamethentests.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

head=$(git -C "$source" rev-parse HEAD 2>/dev/null) || { echo "SKIP: $source is not a git checkout"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-checkout "$source" "$work/tree"
git -C "$work/tree" checkout --quiet --detach "$head"
cd "$work/tree"

echo "== scripts/run-game.sh --no-start on a fresh clone of $(git rev-parse --short HEAD)"
scripts/run-game.sh --no-start >"$work/game.log" 2>&1 || { cat "$work/game.log"; fail "the game command failed"; }
[ -x build-game/ui/tolvy-mines ] || fail "the game command built no program"

echo "== then the test command's configuration"
cmake --preset test >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "cmake --preset test"; }
ctest --preset test -N >"$work/list" 2>&1 || { cat "$work/list"; fail "ctest --preset test -N"; }
total=$(sed -n 's/^Total Tests: *//p' "$work/list")
echo "the test configuration lists ${total:-no} tests"
[ "${total:-0}" -gt 0 ] || fail "the test configuration has no tests after the game command"
grep -q ' rules_newgame$' "$work/list" || fail "the rules' tests are missing"
grep -q ' packaging_debian_package$' "$work/list" || fail "the package tests are missing"
echo "the game command left the tests' configuration whole"
