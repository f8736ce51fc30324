#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer under ASan + UBSan in build-fuzz/ and
# runs each for a bounded time from a seed corpus of the bundled assets and the test fixtures.
# Fails on any finding (crash, sanitizer report, leak, timeout, out of memory).
#   scripts/fuzz.sh [SECONDS_PER_TARGET]    default 30
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-30}"
BUILD=build-fuzz

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer not found (packages clang, libclang-rt-14-dev); fuzz targets skipped"
  exit 0
fi

cmake -S . -B "$BUILD" -G Ninja -DPP_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$(nproc)"

# Seed files of a target: bundled assets and fixtures of its kind, and tests/fuzz/seeds/<name>/.
seed_files() {
  local target="$1" name="${1%_fuzz}"
  case "$name" in
    scene_reader) find assets tests/fixtures -type f \( -name '*.scene.json' -o -name '*.prefab.json' \) ;;
    scenario) find assets/scenarios tests/fixtures/scenarios -type f -name '*.json' ;;
    png) find assets tests/fixtures -type f -name '*.png' ;;
    wav) find assets tests/fixtures -type f \( -name '*.clip.json' -o -name '*.wav' \) ;;
  esac
  [ -d "tests/fuzz/seeds/$name" ] && find "tests/fuzz/seeds/$name" -type f
  return 0
}
TARGETS=(scene_reader_fuzz scenario_fuzz save_record_fuzz preferences_fuzz png_fuzz wav_fuzz)

rm -rf "$BUILD/corpus" "$BUILD/findings" "$BUILD/logs" "$BUILD/tmp"
mkdir -p "$BUILD/findings" "$BUILD/logs" "$BUILD/tmp"
export TMPDIR="$PWD/$BUILD/tmp"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
targets=()
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$target"
  mkdir -p "$corpus"
  seed_files "$target" | while read -r f; do cp "$f" "$corpus/"; done
  # Each target on its own core; the total wall time stays about SECONDS_EACH.
  "$BUILD/$target" -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$BUILD/findings/$target-" "$corpus" >"$BUILD/logs/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then status=clean; else status=FINDING; failed=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$BUILD/logs/$target.log" | tail -1 | grep -o '[0-9]*$' || echo '?')"
  printf 'fuzz: %-20s %-8s %12s executions in %ss\n' "$target" "$status" "$runs" "$SECONDS_EACH"
  if [ "$status" != clean ]; then tail -60 "$BUILD/logs/$target.log"; fi
done
rm -rf "$BUILD/tmp"
exit "$failed"
