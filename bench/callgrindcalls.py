"""Calls and inclusive cost of named functions in a callgrind profile.

calls(profile, names) answers {name: (calls, cost)} summed over every call
of each function. A name matches a function whose full name it is
("painterFunction()"), or whose bare name it is ("menuFrameEmpty": the name
without namespace, argument list and clone suffix).
"""
import re


def bare(function):
    found = re.search(r"(\w+)\(", re.sub(r"^\(anonymous namespace\)::", "", function))
    return found.group(1) if found else ""


def calls(profile, names):
    totals = {name: [0, 0] for name in names}
    functions = {}
    pending = None
    with open(profile) as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        m = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?", line)
        if m:
            if m.group(3):
                functions[m.group(2)] = m.group(3)
            function = functions.get(m.group(2), "")
            pending = None
            if m.group(1):
                pending = function if function in totals else bare(function)
                pending = pending if pending in totals else None
            continue
        m = re.match(r"calls=(\d+)", line)
        if m and pending:
            totals[pending][0] += int(m.group(1))
            totals[pending][1] += int(lines[i + 1].split()[1])
        if m:
            pending = None
    return {name: tuple(total) for name, total in totals.items()}
