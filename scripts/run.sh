#!/bin/bash
# Builds an optimised `instruments` and the tools, assembles the device folder
# build/device/ and starts the program on the simulated board, from app/bin as
# on the device. Arguments are passed on to `instruments` (for example
# `scripts/run.sh x safe` for the safe start with the default preset).
# The meter runs until "q" and Enter on standard input or Ctrl-C (status 0);
# when it ends itself for a restart or a reboot (a saved setting that asks
# for one, such as the language or the rotation), it is started again, as on
# the unit.
# With a display (DISPLAY or WAYLAND_DISPLAY) the simulated panel opens as a
# window that takes mouse clicks as touches; without one, see the screen
# with scripts/screenshot.sh build/device/board screen.png.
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
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    echo "no display: see the screen with scripts/screenshot.sh $device/board screen.png"
fi
echo "--- instruments (\"q\" and Enter, or Ctrl-C, ends it):"
# The arguments keep the places the program reads them at ("safe" is argv[2]).
exec "$root/scripts/restartloop.sh" ./instruments "$@"
