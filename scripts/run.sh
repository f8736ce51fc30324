#!/usr/bin/env bash
# Builds the game and plays the bundled sample session headless, printing
# the trace (one JSON object a line). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target pretend-play
if [ $# -eq 0 ]; then
  exec ./build/pretend-play scenario assets/scenarios/boot.json
fi
exec ./build/pretend-play "$@"
