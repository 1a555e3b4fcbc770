#!/usr/bin/env bash
# Clicks the portal with a real X pointer (Xvfb + xdotool), once quickly and once held, and
# checks that each click bought a piece. xdotool's click sends the press and the release back
# to back, so both reach the window within one frame, as a touchpad's tap-to-click does; the
# held click keeps the button down for many frames. Escape then closes the window, and the
# run writes its state file.
# Usage: scripts/check-tap.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"

# The level at 540 x 960 puts the portal's ring around (270, 228) in window pixels.
SDL_AUDIODRIVER=dummy "$build_dir/merge-battle" --size 540x960 --seed 1 \
  --data-dir "$tmp/data" --state-out "$tmp/state.json" &
game_pid=$!
wid=$(xdotool search --sync --name "Merge Battle" | head -1)
sleep 3  # the level settles in its first frames
xdotool mousemove --window "$wid" 270 228 click 1
sleep 2
xdotool mousemove --window "$wid" 270 228 mousedown 1
sleep 0.6
xdotool mouseup 1
sleep 2
xdotool windowfocus --sync "$wid" key Escape
wait "$game_pid"
game_pid=""
spawned=$(grep -o '"unitsSpawned": *[0-9]*' "$tmp/state.json" | grep -o '[0-9]*$')
echo "check-tap: unitsSpawned after a quick and a held click: $spawned"
[ "$spawned" = "2" ]
