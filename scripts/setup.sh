#!/usr/bin/env bash
# Installs the Debian packages the build, tests and game use (only those missing), then
# configures and builds. Usage: scripts/setup.sh [build-dir] [extra cmake args...]
# `scripts/setup.sh --packages` only installs the packages.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
shift || true

packages=(build-essential cmake ninja-build pkg-config lld
          libbullet-dev libsdl2-dev libgl-dev libgl1-mesa-dri libegl-dev
          nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev llvm
          xvfb xdotool)  # these two for scripts/check-tap.sh: a real pointer on a real window
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
[ "$build_dir" = "--packages" ] && exit 0

if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$build_dir" -j "$(nproc)"
