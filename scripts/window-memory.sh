#!/usr/bin/env bash
# Peak memory of an offscreen windowed run on a loaded machine: a won level 0 (four purchases,
# then start) for N frames while BUSY busy-loop processes keep the cores occupied, measured by
# /usr/bin/time -v (maximum resident set size).
# Usage: scripts/window-memory.sh [frames (3000)] [busy processes (nproc)] [executable]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-3000}"
busy="${2:-$(nproc)}"
exe="${3:-build/merge-battle}"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

cat >"$tmp/won0.json" <<'JSON'
[{"tap": "Level/Portal"}, {"wait": 40}, {"tap": "Level/Portal"}, {"wait": 40},
 {"tap": "Level/Portal"}, {"wait": 40}, {"tap": "Level/Portal"}, {"wait": 40},
 {"tap": "Level/StartButton"}]
JSON
for _ in $(seq "$busy"); do
  bash -c 'while :; do :; done' &
  pids+=($!)
done
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -v "$exe" --seed 3 --data-dir "$tmp/data" \
  --script "$tmp/won0.json" --frames "$frames" --state-out "$tmp/state.json" 2>"$tmp/time.txt"
result=$(grep -o '"result": *"[a-z]*"' "$tmp/state.json" | grep -o '"[a-z]*"$')
peak=$(grep 'Maximum resident' "$tmp/time.txt" | grep -o '[0-9]*$')
wall=$(grep 'Elapsed (wall' "$tmp/time.txt" | awk '{print $NF}')
echo "window-memory: $frames frames, $busy busy processes, load $(cut -d' ' -f1 /proc/loadavg): peak RSS $((peak / 1024)) MB, wall $wall, result $result"
