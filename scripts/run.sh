#!/bin/bash
# Builds an optimised `instruments`, assembles the device folder build/device/
# and starts the program on the simulated board.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target device

device="$root/build/device"
cd "$device/app/bin"
export INSTRUMENTS_SIMBOARD="$device/board"
exec ./instruments "$@"
