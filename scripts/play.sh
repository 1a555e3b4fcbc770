#!/usr/bin/env bash
# Sets everything up and starts the game. Extra arguments go to merge-battle.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/merge-battle "$@"
