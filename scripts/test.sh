#!/bin/bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/deps.sh

# Line tables are all a sanitizer's report needs (-g1), each target's
# sources compile in batches, and the test programs' own sources without
# optimisation (docs/testing.md).
build=build/asan
buildflags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1"
    -DINSTRUMENTS_SANITIZE=ON -DINSTRUMENTS_BENCH=OFF -DINSTRUMENTS_BATCH_BUILD=ON
    -DINSTRUMENTS_TEST_COMPILE_OPTIONS=-O0)
cmake -S . -B "$build" -G Ninja "${buildflags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
# A batch hides a source that uses what only an earlier source of its batch
# included, and a header that leans on what its includers included before
# it: each is compiled alone, syntax only (about 6 minutes on two cores).
scripts/compile-alone.py "$build"

# The unit's own build, without the simulated board: its small programs build
# and hold nothing of the simulated board. Same flags as above, so that only
# what the option changes is compiled again (docs/simboard.md).
unitbuild=build/unit
cmake -S . -B "$unitbuild" -G Ninja "${buildflags[@]}" -DINSTRUMENTS_SIMULATED_BOARD=OFF >/dev/null
cmake --build "$unitbuild" -j"$(nproc)" --target presetconv bootenv boardprobe
for program in tools/presetconv/presetconv tools/bootenv/bootenv tools/boardprobe/boardprobe; do
    if nm -C "$unitbuild/$program" | grep -E '\b(Sim[A-Z][A-Za-z0-9]*|BoardConfig)::|SystemPath::resolveBelow'; then
        echo "$program holds code of the simulated board"
        exit 1
    fi
done
# Nor does INSTRUMENTS_SIMBOARD lead the unit's programs anywhere: given a
# board folder whose flash the simulated build's bootenv reads, the unit's
# bootenv opens the system's /dev/environment, which a PC does not have.
unitboard=$(mktemp -d)
INSTRUMENTS_SIMBOARD=$unitboard "$build/tools/bootenv/bootenv" /dev/environment unitcheck board 2>/dev/null
if [[ $(INSTRUMENTS_SIMBOARD=$unitboard "$build/tools/bootenv/bootenv" /dev/environment unitcheck 2>/dev/null) != board ]]; then
    echo "the simulated build's bootenv did not use the board folder's flash"
    exit 1
fi
if [[ ! -e /dev/environment ]]; then
    status=0
    INSTRUMENTS_SIMBOARD=$unitboard "$unitbuild/tools/bootenv/bootenv" /dev/environment unitcheck >/dev/null 2>&1 \
        || status=$?
    if [[ $status != 1 ]]; then
        echo "the unit's bootenv follows INSTRUMENTS_SIMBOARD (status $status, not the open error of a PC)"
        exit 1
    fi
fi
rm -rf "$unitboard"

# The fuzz targets, built with clang in their own folder and run briefly from
# their seed corpus (a working copy, so the seeds stay as committed).
cd "$root"
# One fuzz target for 20 seconds from a working copy of its seeds: name,
# then the fuzzer's further options.
run_fuzz() {
    local name=$1
    shift
    local work="$fuzzbuild/corpus/$name"
    rm -rf "$work"
    mkdir -p "$work"
    cp fuzz/corpus/"$name"/* "$work/"
    local log="$fuzzbuild/fuzz_$name.log"
    if ! "$fuzzbuild/fuzz/fuzz_$name" -max_total_time=20 -rss_limit_mb=2048 "$@" \
            -artifact_prefix="$fuzzbuild/" "$work" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$name found a fault (input saved in $fuzzbuild/)"
        exit 1
    fi
    tail -n 1 "$log"
}
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
    fuzzbuild=build/fuzz
    # The second compiler fails on any warning, as the first does not. Only
    # the fuzz targets and what they link: the whole tree with clang would
    # add about 27 minutes on two cores with a cold cache.
    CC=clang CXX=clang++ cmake -S . -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS=-Werror -DCMAKE_CXX_FLAGS=-Werror \
        -DINSTRUMENTS_FUZZ=ON -DINSTRUMENTS_BENCH=OFF >/dev/null
    cmake --build "$fuzzbuild" -j"$(nproc)" --target fuzz_configxml fuzz_emberdecoder fuzz_httphead
    # The dictionary's tokens and the seeds' deep nesting take the inputs down
    # to the nesting limit and beyond within the run; 4096 bytes hold 1365
    # levels of "<a>".
    run_fuzz configxml -dict=fuzz/configxml.dict -max_len=4096
    # The remote-control decoder: 1024 bytes hold its nesting limit several
    # times over, in receive chunks of 1 to 64 octets.
    run_fuzz emberdecoder -dict=fuzz/emberdecoder.dict -max_len=1024
    # Heads up to and past the 8 KiB cap, and upload bodies behind them.
    run_fuzz httphead -dict=fuzz/httphead.dict -max_len=20000
else
    echo "clang not found: fuzz targets not run"
fi

# Last, so that the test runner's summary closes the output. Leaks are
# checked in every test program and every program a test starts, with the
# suppressions of tests/leaksuppressions.txt (set by tests/CMakeLists.txt).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cd "$root/$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
