#!/usr/bin/env bash
# Builds the game and plays it in a window; without a display it plays the
# bundled sample session headless, printing the trace (one JSON object a
# line). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target pretend-play pp_tones
exec ./build/pretend-play "$@"
