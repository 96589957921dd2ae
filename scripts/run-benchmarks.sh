#!/usr/bin/env bash
# Installs what is missing, builds the game, the baseline window and the
# benchmarks in Release (the bench preset, in build-bench/), and runs them all under Xvfb: start-up, memory,
# heaviest actions and idle wake-ups, ending with a table of the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"
