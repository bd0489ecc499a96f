#!/bin/bash
# Figures of the web server of the running meter on the simulated board,
# from an optimised build: requests per second for "/info" and "/screenshot"
# with 8 parallel clients, and the frame rate the meter keeps meanwhile (the
# program's own measurement, read from "/hardwareinfo" halfway through each
# run), against the frame rate before any client came.
#
# Anchor, in the same run and with the same clients: a minimal Python HTTP
# server (one thread, http.server) that answers every GET with the bytes the
# meter answered that path with. It runs beside each measurement of the
# meter, so that the ratio holds on a loaded machine too.
#
#   bench/web-figures.sh [build dir] [seconds per run] [other build dir...]
#
# Other build folders (for example one of the commit before a change, built
# with `cmake --build <dir> --target instruments`) are measured in the same
# run, one after the other for each path, with the same anchor beside each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
seconds=${2:-10}
shift $(($# > 2 ? 2 : $#))
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target instruments simpanel -j"${JOBS:-3}" >/dev/null
builds=("$build" "$@")
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
client="$root/tests/application/web/webclient.py"
freePort() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"; }

# One meter per build folder, each on its own simulated board and port.
ports=()
for index in "${!builds[@]}"; do
    device=$work/device$index
    "$root/scripts/assemble-device.sh" "$root" "${builds[$index]}" "$device" >/dev/null
    port=$(freePort)
    echo "web.port=$port" >> "$device/board/board.conf"
    mkfifo "$work/input$index"
    (cd "$device/app/bin" && INSTRUMENTS_SIMBOARD=$device/board exec ./instruments < "$work/input$index" \
        > "$work/out$index.log" 2>&1) &
    pids+=($!)
    exec {fd}> "$work/input$index"
    ports+=("$port")
    until python3 "$client" "$port" get /info >/dev/null 2>&1; do
        sleep 0.2
    done
done
sleep 5

fps() {
    python3 "$client" "$1" get /hardwareinfo |
        python3 -c 'import base64, json, re, sys
body = base64.b64decode(json.load(sys.stdin)["body"]).decode("latin-1")
print(re.search(r"fps: *([0-9.]+)", body).group(1))'
}

# Requests per second of `rate` with 8 clients against the port.
rate() {
    python3 "$client" "$1" rate 8 "$seconds" "$2" > "$work/rate.json"
    python3 -c 'import json, sys; print("%.0f" % json.load(open(sys.argv[1]))["perSecond"])' "$work/rate.json"
}

# The anchor: a one-thread Python HTTP server answering with a file's bytes.
cat > "$work/anchor.py" <<'PYTHON'
import http.server
import sys

body = open(sys.argv[2], "rb").read()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
PYTHON

for index in "${!builds[@]}"; do
    echo "${builds[$index]}: frame rate without clients: $(fps "${ports[$index]}") Hz"
done
for path in /info /screenshot; do
    python3 "$client" "${ports[0]}" get "$path" |
        python3 -c 'import base64, json, sys; sys.stdout.buffer.write(base64.b64decode(json.load(sys.stdin)["body"]))' \
        > "$work/body"
    for index in "${!builds[@]}"; do
        anchorPort=$(freePort)
        python3 "$work/anchor.py" "$anchorPort" "$work/body" &
        anchor=$!
        until python3 "$client" "$anchorPort" get / >/dev/null 2>&1; do
            sleep 0.1
        done
        anchorRate=$(rate "$anchorPort" "$path")
        kill "$anchor"
        wait "$anchor" 2>/dev/null || true
        port=${ports[$index]}
        rate "$port" "$path" > "$work/meter.txt" &
        rater=$!
        sleep $((seconds / 2))
        during=$(fps "$port")
        wait "$rater"
        meter=$(cat "$work/meter.txt")
        printf '%s %s: %s requests per second with 8 clients, anchor %s (%.2f of it); frame rate meanwhile %s Hz (%s)\n' \
            "${builds[$index]}" "$path" "$meter" "$anchorRate" \
            "$(python3 -c "print($meter / max($anchorRate, 1))")" "$during" "$(load)"
    done
done
for index in "${!builds[@]}"; do
    echo q > "$work/input$index"
done
for p in "${pids[@]}"; do
    wait "$p" || true
done
