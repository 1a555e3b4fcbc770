#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded time,
# starting from the seed corpora in fuzz/corpus. Any finding (crash, sanitizer report, leak,
# timeout) fails the run; its input is kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_file script)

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
  echo "== fuzz $t for ${seconds}s =="
  log="build-fuzz/$t.log"
  if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "build-fuzz/fuzz_$t" "$work" "fuzz/corpus/$t" -dict="fuzz/$t.dict" -max_total_time="$seconds" \
      -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$t-" >"$log" 2>&1; then
    grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log"
  else
    tail -n 60 "$log"
    echo "fuzz $t: FAILED (input in build-fuzz/findings/, whole log in $log)"
    exit 1
  fi
done
