#!/bin/bash
# Figures of the running meter on the simulated board, from an optimised
# build: the time from start to the first painted frame, the CPU use over
# 30 s (per cent of one core), the resident memory after 60 s, and the
# instructions per frame of the frame loop (valgrind's callgrind, counting
# painterFunction inclusively).
#
#   bench/meter-figures.sh [build dir] [preset file]
#
# Without a preset file the meter starts the built-in preset. A preset file
# (for example bench/HEAVY.XML, the heaviest load the processors accept)
# becomes the device's only preset, and so the one it starts with; a preset
# that names the "sdi" domain runs on the SDI mainboard. The load average of
# the shared machine is printed beside each figure, and the program's
# warnings (a refused instrument among them) after the figures.
# FIGURES_SCREENSHOT=<file.png> keeps a screenshot of the running meter.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
preset=${2:-}
if [[ -n "$preset" && ! -f "$preset" ]]; then
    echo "error: preset file $preset not found" >&2
    exit 2
fi
# Only the two programs are built; the folder's other settings (benchmarks
# on or off) stay as they are.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target instruments simpanel -j"${JOBS:-3}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/assemble-device.sh" "$root" "$build" "$work/device" >/dev/null
export INSTRUMENTS_SIMBOARD=$work/device/board
# A free port for the web server: the default one may be taken, by another
# meter among them.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "web.port=$port" >> "$INSTRUMENTS_SIMBOARD/board.conf"
if [[ -n "$preset" ]]; then
    # The preset folder of the preset's orientation (ScreenRotate 1 and 3:
    # portrait), and the device settings naming it as the start preset.
    name=$(basename "$preset")
    name=${name%.*}
    name=${name^^}
    folder=kv5h
    if grep -Eq '<ScreenRotate>[13]</ScreenRotate>' "$preset"; then
        folder=kv5v
    fi
    mkdir -p "$work/device/configfs/$folder/preset"
    cp "$preset" "$work/device/configfs/$folder/preset/$name.XML"
    printf '<GlobalConfig>\n\t<StartupPreset>%s</StartupPreset>\n</GlobalConfig>\n' "$name" \
        > "$work/device/configfs/global.xml"
    if grep -q '<sdi>' "$preset"; then
        printf 'gpio.%s=0\n' 92 93 94 >> "$INSTRUMENTS_SIMBOARD/board.conf"
    fi
    echo "preset: $name"
else
    echo "preset: the built-in DEFAULT"
fi
load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"; }
unset DISPLAY WAYLAND_DISPLAY
cd "$work/device/app/bin"

# Start to first frame: the first pan the simulated display records.
fifo=$work/input
mkfifo "$fifo"
start=$(date +%s%N)
./instruments < "$fifo" > "$work/out.log" 2>&1 &
pid=$!
exec 3> "$fifo"
while [[ ! -s "$INSTRUMENTS_SIMBOARD/fb0.shown" ]] || [[ $(awk '{print $1}' "$INSTRUMENTS_SIMBOARD/fb0.shown") == 0 ]]; do
    sleep 0.001
done
first=$(( ($(date +%s%N) - start) / 1000000 ))
echo "start to first painted frame: $first ms (font caches built on this first start; $(load))"

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
sleep 5
if [[ -n "${FIGURES_SCREENSHOT:-}" ]]; then
    "$root/scripts/screenshot.sh" "$INSTRUMENTS_SIMBOARD" "$FIGURES_SCREENSHOT"
fi
t0=$(ticks); s0=$(date +%s%N)
sleep 30
t1=$(ticks); s1=$(date +%s%N)
echo "CPU use over 30 s: $(awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) 'BEGIN {printf "%.1f", 100 * t / hz / (ns / 1e9)}') % of one core ($(load))"
sleep 25
echo "resident memory after 60 s: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status") ($(load))"
echo q >&3
exec 3>&-
wait "$pid"
echo "warnings of the run: $(grep -ci warning "$work/out.log" || true)"
grep -i warning "$work/out.log" | sort | uniq -c | head -20 || true

# Instructions per frame: painterFunction inclusive, in the steady state
# under callgrind. Counting starts 10 s after start-up has finished, so that
# the first frames (static backgrounds, font caches) stay out, and lasts
# FIGURES_PROFILE_SECONDS (60 s: the heavy preset runs few frames a second
# under callgrind).
rm -f "$work"/callgrind.out.*
mkfifo "$work/input2"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.out" ./instruments \
    < "$work/input2" > "$work/cg.log" 2>&1 &
vpid=$!
exec 4> "$work/input2"
for _ in $(seq 1 300); do
    grep -q "Starting application." "$work/cg.log" && break
    sleep 1
done
sleep 10
callgrind_control -i on "$vpid" > /dev/null 2>&1
sleep "${FIGURES_PROFILE_SECONDS:-60}"
profileLoad=$(load)
echo q >&4
exec 4>&-
wait "$vpid" || true
PYTHONPATH="$root/bench" python3 - "$work/callgrind.out" <<'PYTHON'
import sys

from callgrindcalls import calls

# The frame is painterFunction; inside it, the fetch asks the simulated
# processors (SimSpiDsp) to compute the audio since the last fetch, work
# that the signal processors do on the device and that grows with the time
# between frames (long under callgrind). It is given apart and taken off.
totals = calls(sys.argv[1], ["painterFunction()", "SimSpiDsp::ioctl(unsigned long, void*)"])
frames, cost = totals["painterFunction()"]
sim = totals["SimSpiDsp::ioctl(unsigned long, void*)"][1]
if frames:
    print("frame loop: %d frames, %.0f instructions per frame without the simulated processors"
          " (%.0f with them)" % (frames, (cost - sim) / frames, cost / frames), end=" ")
else:
    print("frame loop: no frame found in the profile", end=" ")
PYTHON
echo "($profileLoad)"
