#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded time,
# starting from the seed corpora in fuzz/corpus. Any finding (crash, sanitizer report, leak,
# timeout) fails the run; its input is kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
# FUZZ_MAX_LEN sets the largest input in bytes (default 8192); past that default, inputs are
# let grow to it at once rather than step by step, so a short run reaches large texts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_file script json_text)
max_len="${FUZZ_MAX_LEN:-8192}"
len_flags=(-max_len="$max_len")
[ "$max_len" -gt 8192 ] && len_flags+=(-len_control=0)

# A seed of about half the largest input: a long list of steps, or a save with many rows.
# The fuzzer keeps only inputs that reach new code, so its own rarely grow past a few KB.
large_seed() {
  local item='{"type": 1, "subType": 0, "level": 2, "cell": 3, "saved": true},' head='{"energy": 5, "fieldData": [' tail='{}]}'
  if [ "$1" = script ]; then item='{"wait": 0}, {"tap": [1, 2]}, {"drag": ["A", "B"], "frames": 3},' head='[' tail='{"wait": 1}]'; fi
  printf '%s' "$head"
  printf "%.0s$item" $(seq 1 $((max_len / 2 / ${#item})))
  printf '%s' "$tail"
}

scripts/setup.sh --packages
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build build-fuzz -j "$(nproc)"

mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  # New inputs go to a scratch corpus, so the seeds in the tree stay small.
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  seeds=("fuzz/corpus/$t")
  if [ "$max_len" -gt 8192 ]; then
    mkdir -p "build-fuzz/large/$t"
    large_seed "$t" >"build-fuzz/large/$t/seed.json"
    seeds+=("build-fuzz/large/$t")
  fi
  echo "== fuzz $t for ${seconds}s, inputs up to $max_len bytes =="
  log="build-fuzz/$t.log"
  if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "build-fuzz/fuzz_$t" "$work" "${seeds[@]}" -dict="fuzz/$t.dict" -max_total_time="$seconds" \
      "${len_flags[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$t-" >"$log" 2>&1; then
    grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log"
  else
    tail -n 60 "$log"
    echo "fuzz $t: FAILED (input in build-fuzz/findings/, whole log in $log)"
    exit 1
  fi
done
