"""Side-by-side table of two builds' benchmark runs (bench/compare-builds.sh).

    comparebuilds.py WORK [cpu|real]

WORK holds, for each round r, program p and build b ("old", "new"), the
Google Benchmark JSON p.b.r.json and the console output p.b.r.txt. Every
side is the median time of a case (the thread's processor time, or with
"real" the time on the clock, which on a loaded machine also counts the
time the program waited for a processor) over all its repetitions of all
rounds. The noise of a case is the largest spread (slowest / fastest) of
one build's per-round medians; a case is flagged when new / old lies
outside that spread and every round of one build was slower than every
round of the other (with three rounds each, one chance in twenty for two
builds of the same code).

The ratios to anchors are the pairs the programs print after their runs
("speed as a fraction of the baseline's speed"), taken from either build,
each computed from the same round's medians, so that load shared by a case
and its anchor cancels.
"""
import glob
import json
import os
import re
import statistics
import sys

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def runTimes(path, clock):
    """{case: [time of each repetition in ns]} of one JSON file."""
    try:
        with open(path) as f:
            report = json.load(f)
    except ValueError:
        print("%s: not a whole report, left out" % path, file=sys.stderr)
        return {}
    times = {}
    for run in report.get("benchmarks", []):
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        time = run[clock + "_time"] * UNITS[run.get("time_unit", "ns")]
        times.setdefault(run["run_name"], []).append(time)
    return times


def printedPairs(path):
    """The (routine, baseline) pairs of a program's closing ratio table."""
    pairs = []
    inTable = False
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("speed as a fraction of the baseline"):
                inTable = True
                continue
            fields = line.split()
            if inTable and len(fields) == 3 and re.match(r"^[\d.]+$", fields[2]):
                pairs.append((fields[0], fields[1]))
    return pairs


def collect(work, clock):
    """{program: {build: [ {case: [times]} per round ]}} and pairs."""
    rounds = {}
    pairs = {}
    for path in sorted(glob.glob(os.path.join(work, "*.json"))):
        program, build, index = os.path.basename(path)[:-len(".json")].rsplit(".", 2)
        rounds.setdefault(program, {}).setdefault(build, []).append((int(index), runTimes(path, clock)))
        for pair in printedPairs(path[:-len(".json")] + ".txt"):
            if pair not in pairs.setdefault(program, []):
                pairs[program].append(pair)
    for builds in rounds.values():
        for build in builds:
            builds[build] = [times for _, times in sorted(builds[build])]
    return rounds, pairs


def spread(values):
    return max(values) / min(values) if len(values) > 1 and min(values) > 0 else float("nan")


def verdict(ratio, noise, slower, faster):
    """SLOWER or FASTER when new/old lies outside the noise and every round
    of one build was slower than every round of the other."""
    if ratio != ratio or noise != noise:
        return ""
    if ratio > noise and slower:
        return "SLOWER"
    if ratio < 1 / noise and faster:
        return "FASTER"
    return ""


def caseSide(perRound, case):
    """Median of all repetitions and the per-round medians of one build."""
    runs = [times[case] for times in perRound if case in times]
    if not runs:
        return None, []
    return statistics.median([t for run in runs for t in run]), [statistics.median(run) for run in runs]


def anchorSide(perRound, routine, baseline):
    """Per-round speed as a fraction of the baseline's (baseline / routine)."""
    fractions = [statistics.median(times[baseline]) / statistics.median(times[routine])
                 for times in perRound if routine in times and baseline in times]
    return (statistics.median(fractions), fractions) if fractions else (None, [])


def formatTime(ns):
    if ns is None:
        return "-"
    if ns >= 1e6:
        return "%.2f ms" % (ns / 1e6)
    if ns >= 1e3:
        return "%.2f us" % (ns / 1e3)
    return "%.1f ns" % ns


def row(cells, widths):
    return "  ".join(cell.ljust(width) if i < 2 else cell.rjust(width)
                     for i, (cell, width) in enumerate(zip(cells, widths)))


def printTable(title, header, rows):
    print("\n" + title)
    widths = [max(len(r[i]) for r in [header] + rows) for i in range(len(header))]
    print(row(header, widths))
    for cells in rows:
        print(row(cells, widths))


def compared(old, new, oldRounds, newRounds):
    """new/old, the noise and the verdict; larger means slower."""
    if not (old and new and oldRounds and newRounds):
        return float("nan"), float("nan"), ""
    noise = max(spread(oldRounds), spread(newRounds))
    ratio = new / old
    slower = min(newRounds) > max(oldRounds)
    faster = max(newRounds) < min(oldRounds)
    return ratio, noise, verdict(ratio, noise, slower, faster)


def timeRows(rounds):
    rows = []
    for program, builds in sorted(rounds.items()):
        cases = []
        for perRound in (builds.get("old", []), builds.get("new", [])):
            for times in perRound:
                cases += [case for case in times if case not in cases]
        for case in cases:
            old, oldRounds = caseSide(builds.get("old", []), case)
            new, newRounds = caseSide(builds.get("new", []), case)
            ratio, noise, flag = compared(old, new, oldRounds, newRounds)
            rows.append([program, case, formatTime(old), formatTime(new), "%.3f" % ratio,
                         "%.3f" % noise, flag])
    return rows


def anchorRows(rounds, pairs):
    rows = []
    for program, programPairs in sorted(pairs.items()):
        builds = rounds[program]
        for routine, baseline in programPairs:
            old, oldRounds = anchorSide(builds.get("old", []), routine, baseline)
            new, newRounds = anchorSide(builds.get("new", []), routine, baseline)
            # A fraction of the baseline's speed: lower is slower, so the
            # slow-down is old / new.
            ratio, noise, flag = compared(new, old, newRounds, oldRounds)
            rows.append([program, "%s / %s" % (routine, baseline),
                         "-" if old is None else "%.4g" % old, "-" if new is None else "%.4g" % new,
                         "%.3f" % ratio, "%.3f" % noise, flag])
    return rows


def main():
    work = sys.argv[1]
    clock = sys.argv[2] if len(sys.argv) > 2 else "cpu"
    rounds, pairs = collect(work, clock)
    printTable("Median " + clock + " time a case (new/old above 1: new is slower; noise: largest "
               "slowest/fastest of one build's round medians)",
               ["program", "case", "old", "new", "new/old", "noise", "flag"], timeRows(rounds))
    printTable("Speed as a fraction of the anchor's in the same run (old/new above 1: new is "
               "slower against its anchor)",
               ["program", "case / anchor", "old", "new", "old/new", "noise", "flag"],
               anchorRows(rounds, pairs))


if __name__ == "__main__":
    main()
