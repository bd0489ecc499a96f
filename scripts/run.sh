#!/bin/bash
# Builds an optimised `instruments` and the tools, assembles the device folder
# build/device/ and starts the program on the simulated board, from app/bin as
# on the device. Arguments are passed on to `instruments` ("safe", ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINSTRUMENTS_BENCH=OFF >/dev/null
# The device target builds the programs (not the tests) and lays out the folder.
cmake --build "$build" --target device -j"$(nproc)"

device="$root/build/device"
export INSTRUMENTS_SIMBOARD="$device/board"
echo "simulated board: $INSTRUMENTS_SIMBOARD (knobs in board.conf there, listed in docs/simboard.md;"
echo "  external programs only log to commands.log there)"
echo "programs in $device/app/bin:" $(cd "$device/app/bin" && ls)
cd "$device/app/bin"
# The tools are complete: show the board as they see it.
echo "--- boardprobe:"; ./boardprobe || true
echo "--- bootenv /dev/environment:"; ./bootenv /dev/environment || true
echo "--- instruments:"
exec ./instruments "$@"
