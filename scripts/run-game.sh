#!/usr/bin/env bash
# Installs what is missing, builds the game (the game preset, in build-game/)
# and starts it. With --no-start it only builds; the program is then
# build-game/ui/tolvy-mines.
#
# Usage: scripts/run-game.sh [--no-start] [program arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
start=yes
if [ "${1:-}" = --no-start ]; then
    start=no
    shift
fi
scripts/install-deps.sh run
cmake --preset game >/dev/null
cmake --build --preset game -j "$(nproc)"
[ "$start" = yes ] || exit 0
exec build-game/ui/tolvy-mines "$@"
