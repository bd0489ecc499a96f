#!/bin/bash
# Instructions per frame of an open menu (valgrind's callgrind, optimised
# build with the benchmarks): the empty menu frame, a page of 20 unchanged
# fields, the same page with its number slider moved every frame, and the
# anchor, a memset of the menu area, all from one run of bench_menuwidgets.
# The goal for every menu frame is under 2 M instructions (the unit's
# 400 MHz core has about 6.7 M a frame at 60 frames a second).
#
#   bench/menu-figures.sh [build dir] [other build dir...]
#
# Other build folders (for example one of the commit before a change, with
# bench_menuwidgets built) are measured in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
shift $(($# > 0 ? 1 : 0))
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINSTRUMENTS_BENCH=ON >/dev/null
cmake --build "$build" --target bench_menuwidgets -j"${JOBS:-3}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in "$build" "$@"; do
    rm -f "$work/callgrind.out"
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$folder/bench/bench_menuwidgets" --benchmark_min_time=0.02 > "$work/run.log" 2>&1
    echo "$folder (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
    PYTHONPATH="$root/bench" python3 - "$work/callgrind.out" <<'PYTHON'
import sys

from callgrindcalls import calls

labels = {
    "menuFrameEmpty": "empty menu frame",
    "menuFrameUnchanged": "20 unchanged fields",
    "menuFrameSliderMoving": "slider moving every frame",
    "menuAreaMemset": "memset of the menu area (anchor)",
}
totals = calls(sys.argv[1], list(labels))
anchor = totals["menuAreaMemset"]
anchorCost = anchor[1] / anchor[0] if anchor[0] else 0
for name, label in labels.items():
    frames, cost = totals[name]
    if not frames:
        print("  %-34s not run" % label)
        continue
    perFrame = cost / frames
    ratio = " (%.2f memsets)" % (perFrame / anchorCost) if anchorCost and name != "menuAreaMemset" else ""
    print("  %-34s %10.0f instructions a frame%s" % (label, perFrame, ratio))
PYTHON
done
