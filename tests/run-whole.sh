#!/bin/bash
# Runs every test program of a build whole, as a developer runs it (one
# process for all its tests), once in order and then shuffled with a few
# seeds: a test that leans on state an earlier one left fails here although
# ctest, which starts each test suite in a process of its own, passes it.
#   tests/run-whole.sh [build folder] [seeds...]
# Defaults: build/asan and the seeds 1 2 3. Non-zero when any run fails;
# the logs of failed runs stay in <build>/whole/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/asan}" && pwd)
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

logs="$build/whole"
mkdir -p "$logs"
# ctest's working folder for the programs, so relative paths agree with it.
cd "$build/tests"
failed=0
for program in test_*; do
    [ -x "$program" ] && [ -f "$program" ] || continue
    for order in plain "${seeds[@]}"; do
        if [ "$order" = plain ]; then
            arguments=()
        else
            arguments=(--gtest_shuffle "--gtest_random_seed=$order")
        fi
        log="$logs/$program.$order.log"
        start=$SECONDS
        if "./$program" "${arguments[@]}" >"$log" 2>&1; then
            echo "ok     $program ($order, $((SECONDS - start)) s)"
            rm -f "$log"
        else
            echo "FAILED $program ($order, $((SECONDS - start)) s): $log"
            grep -E '^\[  FAILED  \] .*\([0-9]+ ms\)' "$log" | sed 's/^/    /'
            failed=1
        fi
    done
done
exit $failed
