#!/bin/bash
# Figures of the web server of the running meter on the simulated board,
# from an optimised build: requests per second for "/info" and "/screenshot"
# with 8 parallel clients, and the frame rate the meter keeps meanwhile (the
# program's own measurement, read from "/hardwareinfo" halfway through each
# run), against the frame rate before any client came.
#
#   bench/web-figures.sh [build dir] [seconds per run]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
seconds=${2:-10}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target instruments simpanel -j"${JOBS:-6}" >/dev/null
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$root/scripts/assemble-device.sh" "$root" "$build" "$work/device" >/dev/null
export INSTRUMENTS_SIMBOARD=$work/device/board
unset DISPLAY WAYLAND_DISPLAY
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "web.port=$port" >> "$INSTRUMENTS_SIMBOARD/board.conf"
client="$root/tests/application/web/webclient.py"
cd "$work/device/app/bin"
mkfifo "$work/input"
./instruments < "$work/input" > "$work/out.log" 2>&1 &
pid=$!
exec 3> "$work/input"
until python3 "$client" "$port" get /info >/dev/null 2>&1; do
    sleep 0.2
done
sleep 5

fps() {
    python3 "$client" "$port" get /hardwareinfo |
        python3 -c 'import base64, json, re, sys
body = base64.b64decode(json.load(sys.stdin)["body"]).decode("latin-1")
print(re.search(r"fps: *([0-9.]+)", body).group(1))'
}

echo "frame rate without clients: $(fps) Hz"
for path in /info /screenshot; do
    python3 "$client" "$port" rate 8 "$seconds" "$path" > "$work/rate.json" &
    rater=$!
    sleep $((seconds / 2))
    during=$(fps)
    wait "$rater"
    rate=$(python3 -c 'import json, sys; print("%.0f" % json.load(open(sys.argv[1]))["perSecond"])' "$work/rate.json")
    echo "$path: $rate requests per second with 8 clients; frame rate meanwhile: $during Hz"
done
echo q >&3
exec 3>&-
wait "$pid"
