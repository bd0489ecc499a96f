#!/usr/bin/env python3
"""Compiles every source and header of the tree on its own, syntax only.

A build in batches (CMake's unity build) compiles several sources as one, so
a source that uses what only an earlier source of its batch included builds
there and fails in a build without batches. This reads a built build folder
(its compile_commands.json and ninja's list of the headers each compile
read) and compiles, with -fsyntax-only and the flags its target compiles it
with:
  - each source of the tree that its build compiled after another source
    (the first of a batch, and a source compiled alone, were compiled on
    their own by the build itself);
  - each header of the tree that a compile read, with the flags of the
    first compile that read it, as a source of its own, unless a source
    includes it before anything else (that source's compile alone is its
    check).
Files below the build folder (generated code) are not checked. Prints each
file that does not compile with the compiler's first lines, and exits 1 when
there is one; 0 when all compile.

    compile-alone.py <build folder> [--jobs N] [--only SUBSTRING]
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Arguments of a compile that name its output or its dependency file: a
# syntax check writes neither.
OUTPUT_OPTIONS_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
OUTPUT_OPTIONS = {"-MD", "-MMD"}
HEADER_SUFFIXES = (".h", ".hpp")
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".c")
SHOWN_ERROR_LINES = 12


def batch_members(batch_file):
    """The files a CMake batch file includes, as it names them."""
    members = []
    with open(batch_file, encoding="utf-8") as text:
        for line in text:
            line = line.strip()
            if line.startswith('#include "') and line.endswith('"'):
                members.append(line[len('#include "'):-1])
    return members


def is_batch(path):
    return "/Unity/unity_" in path and path.endswith((".cxx", ".c"))


def compile_flags(arguments):
    """The arguments of a compile without its output, dependency file and
    compiled file: the compiler first, then its flags."""
    flags = []
    skip = False
    for index, argument in enumerate(arguments):
        if skip:
            skip = False
            continue
        if argument in OUTPUT_OPTIONS_WITH_VALUE or argument == "-c":
            skip = True
            continue
        if argument in OUTPUT_OPTIONS:
            continue
        if index > 0 and argument.endswith(SOURCE_SUFFIXES) and not argument.startswith("-"):
            continue
        flags.append(argument)
    return flags


def below(path, folder):
    return path == folder or path.startswith(folder.rstrip("/") + "/")


class Check:
    def __init__(self, build, source_root):
        self.build = os.path.realpath(build)
        self.source_root = source_root

    def in_tree(self, path):
        real = os.path.realpath(path)
        return below(real, self.source_root) and not below(real, self.build)

    def compiles(self):
        """Each compile of the build: (folder, flags, object, files)."""
        with open(os.path.join(self.build, "compile_commands.json"), encoding="utf-8") as text:
            entries = json.load(text)
        result = []
        for entry in entries:
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            folder = entry["directory"]
            target = entry["file"]
            files = batch_members(target) if is_batch(target) else [target]
            files = [f if os.path.isabs(f) else os.path.join(folder, f) for f in files]
            obj = arguments[arguments.index("-o") + 1] if "-o" in arguments else None
            result.append((folder, compile_flags(arguments), obj, files))
        return result

    def headers_read(self, compiles):
        """The tree's headers, each with the first compile that read it."""
        by_object = {}
        for compile_ in compiles:
            if compile_[2]:
                key = os.path.normpath(os.path.join(compile_[0], compile_[2]))
                by_object[os.path.relpath(key, self.build)] = compile_
        listing = subprocess.run(["ninja", "-C", self.build, "-t", "deps"], check=True,
                                 capture_output=True, text=True).stdout
        headers = {}
        current = None
        for line in listing.splitlines():
            if line and not line.startswith(" "):
                current = by_object.get(line.split(":", 1)[0])
                continue
            # ninja names a header from the build folder, often through the
            # layers' links: it counts once, by the file the link leads to.
            path = os.path.realpath(os.path.join(self.build, line.strip()))
            if current is None or not path.endswith(HEADER_SUFFIXES) or not self.in_tree(path):
                continue
            headers.setdefault(path, (path, current))
        return headers

    def jobs(self, only):
        compiles = self.compiles()
        jobs = []
        seen = set()
        first_includes = set()
        for folder, flags, _, files in compiles:
            for position, path in enumerate(files):
                real = os.path.realpath(path)
                if not self.in_tree(path) or real in seen:
                    continue
                seen.add(real)
                header = first_include(path, folder, flags)
                if header:
                    first_includes.add(header)
                if position > 0:
                    jobs.append((real, folder, flags + ["-fsyntax-only", path]))
        for real, (path, (folder, flags, _, _)) in sorted(self.headers_read(compiles).items()):
            if real not in first_includes:
                jobs.append((real, folder, flags + ["-fsyntax-only", "-x", "c++", path]))
        if only:
            jobs = [job for job in jobs if only in job[0]]
        return jobs


def first_directive(path):
    """The first line of a file that is neither blank nor a comment."""
    in_comment = False
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            line = line.strip()
            while line:
                if in_comment:
                    end = line.find("*/")
                    if end < 0:
                        line = ""
                    else:
                        in_comment = False
                        line = line[end + 2:].strip()
                elif line.startswith("//"):
                    line = ""
                elif line.startswith("/*"):
                    in_comment = True
                    line = line[2:]
                else:
                    return line
    return ""


def include_folders(flags):
    """The folders a quoted include is looked for in, after the including
    file's own: -iquote, then -I, then -isystem, given apart or joined."""
    folders = {"-iquote": [], "-I": [], "-isystem": []}
    for index, flag in enumerate(flags):
        for option in folders:
            if flag == option and index + 1 < len(flags):
                folders[option].append(flags[index + 1])
            elif flag.startswith(option) and len(flag) > len(option) and option == "-I":
                folders[option].append(flag[len(option):])
    return folders["-iquote"] + folders["-I"] + folders["-isystem"]


def first_include(path, folder, flags):
    """The real path of the project header a source includes before anything
    else, or None: such a header is compiled on its own as the source's
    start."""
    line = first_directive(path)
    if not (line.startswith('#include "') and line.endswith('"')):
        return None
    name = line[len('#include "'):-1]
    for base in [os.path.dirname(path)] + include_folders(flags):
        candidate = os.path.join(folder, base, name)
        if os.path.exists(candidate):
            return os.path.realpath(candidate)
    return None


def run(job):
    name, folder, command = job
    done = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    return name, done.returncode, done.stderr


def main():
    parser = argparse.ArgumentParser(description="Compiles each source and header of the tree on its own.")
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--only", default="", help="check only the files whose path holds this text")
    parser.add_argument("--source-root", default=os.path.realpath(os.path.join(os.path.dirname(__file__), "..")))
    options = parser.parse_args()

    check = Check(options.build, os.path.realpath(options.source_root))
    jobs = check.jobs(options.only)
    failed = []
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for name, status, errors in pool.map(run, jobs):
            if status != 0:
                failed.append(name)
                shown = os.path.relpath(name, check.source_root)
                print(f"{shown} does not compile on its own:")
                print("\n".join(errors.splitlines()[:SHOWN_ERROR_LINES]))
    sources = sum(1 for job in jobs if not job[0].endswith(HEADER_SUFFIXES))
    print(f"compiled alone: {sources} sources and {len(jobs) - sources} headers, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
