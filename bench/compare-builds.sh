#!/bin/bash
# Every benchmark program of two optimised builds, side by side: for example
# the commit before a change and the change itself, each configured with
#   cmake -S <tree> -B <build> -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DINSTRUMENTS_BENCH=ON -DINSTRUMENTS_SANITIZE=OFF
# and its bench_* targets built.
#
#   bench/compare-builds.sh OLD_BUILD NEW_BUILD [rounds] [repetitions]
#
# Each round runs every program the two builds share, old and new in turn
# (the order swaps every round so that a load that rises or falls during
# the comparison weighs on both sides alike), each with `repetitions`
# interleaved repetitions. The table then gives each case's median, new/old
# and the noise seen between the rounds of one build, and each program's
# speed against its anchors in the same run (bench/comparebuilds.py).
#
# Environment: CPUS, the processors the programs are pinned to (default
# 2-7); PROGRAMS, a pattern the programs' names must match (default all);
# KEEP, a folder that keeps the raw outputs; TIME, cpu (default: the
# thread's processor time, which a shared machine's load disturbs least)
# or real (the clock, as the programs' own ratio tables use).
set -euo pipefail
if [ $# -lt 2 ]; then
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
rounds=${3:-3}
repetitions=${4:-3}
cpus=${CPUS:-2-7}
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

programs=()
for program in "$new"/bench/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    [[ $name =~ ${PROGRAMS:-.} ]] || continue
    if [ -x "$old/bench/$name" ]; then
        programs+=("$name")
    else
        echo "$name: not in $old, left out" >&2
    fi
done

loads=()
runOne() { # program side build round
    loads+=("$(cut -d' ' -f1 /proc/loadavg)")
    QT_QPA_PLATFORM=offscreen taskset -c "$cpus" "$3/bench/$1" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_out="$work/$1.$2.$4.json" --benchmark_out_format=json \
        > "$work/$1.$2.$4.txt" 2>&1 || echo "$1 ($2, round $4) failed: $work/$1.$2.$4.txt" >&2
}

for round in $(seq 1 "$rounds"); do
    for name in "${programs[@]}"; do
        if ((round % 2)); then
            runOne "$name" old "$old" "$round"
            runOne "$name" new "$new" "$round"
        else
            runOne "$name" new "$new" "$round"
            runOne "$name" old "$old" "$round"
        fi
    done
    echo "round $round of $rounds done, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
done

echo "old: $old"
echo "new: $new"
echo "$rounds rounds of $repetitions repetitions on processors $cpus;" \
    "1-minute load average at the start of each run: $(printf '%s\n' "${loads[@]}" | sort -n |
    awk '{v[NR] = $1} END {printf "min %s, median %s, max %s", v[1], v[int((NR + 1) / 2)], v[NR]}')"
python3 "$root/bench/comparebuilds.py" "$work" "${TIME:-cpu}"
