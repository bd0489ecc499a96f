#!/bin/bash
# Figures of the running meter on the simulated board, from an optimised
# build: the time from start to the first painted frame, the CPU use over
# 30 s (per cent of one core), the resident memory after 60 s, and the
# instructions per frame of the frame loop (valgrind's callgrind, counting
# painterFunction inclusively). Extra arguments go to instruments.
#
#   bench/meter-figures.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINSTRUMENTS_BENCH=OFF >/dev/null
cmake --build "$build" --target instruments simpanel -j"${JOBS:-6}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/assemble-device.sh" "$root" "$build" "$work/device" >/dev/null
export INSTRUMENTS_SIMBOARD=$work/device/board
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
echo "start to first painted frame: $first ms (font caches built on this first start)"

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
sleep 5
t0=$(ticks); s0=$(date +%s%N)
sleep 30
t1=$(ticks); s1=$(date +%s%N)
echo "CPU use over 30 s: $(awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) 'BEGIN {printf "%.1f", 100 * t / hz / (ns / 1e9)}') % of one core"
sleep 25
echo "resident memory after 60 s: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
echo q >&3
exec 3>&-
wait "$pid"

# Instructions per frame: painterFunction inclusive, over 10 s under callgrind.
rm -f "$work"/callgrind.out.*
mkfifo "$work/input2"
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" ./instruments < "$work/input2" \
    > "$work/cg.log" 2>&1 &
vpid=$!
exec 4> "$work/input2"
sleep 20
echo q >&4
exec 4>&-
wait "$vpid" || true
python3 - "$work/callgrind.out" <<'PYTHON'
import re
import sys

calls = 0
cost = 0
pending = None
names = {}
with open(sys.argv[1]) as f:
    lines = f.read().splitlines()
for i, line in enumerate(lines):
    m = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(3):
            names[m.group(2)] = m.group(3)
        pending = names.get(m.group(2), "") if m.group(1) else None
        continue
    m = re.match(r"calls=(\d+)", line)
    if m and pending == "painterFunction()":
        calls += int(m.group(1))
        cost += int(lines[i + 1].split()[1])
    if m:
        pending = None
if calls:
    print("frame loop: %d frames, %.0f instructions per frame" % (calls, cost / calls))
else:
    print("frame loop: no frame found in the profile")
PYTHON
