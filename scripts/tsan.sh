#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in build-tsan/ and runs the suites whose threads
# meet the main thread: the HTTP client's and the SDK fakes'. Any race fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=build-tsan
cmake -S . -B "$BUILD" -G Ninja -DPP_TSAN=ON -DPP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD" -j "$(nproc)" --target pp_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$BUILD/pp_tests" --gtest_filter='Http*:Sdk*'
