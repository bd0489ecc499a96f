#!/bin/bash
# Runs every test that compares a picture with its reference once as the
# processor allows and then with each of Qt's processor-specific drawing
# paths and glibc's processor-specific maths switched off in turn. A
# picture that depends on the processor fails here, on this machine, and
# not only on another one. The test programs hold Qt to the paths every
# x86-64 processor has, whatever QT_NO_CPU_FEATURE says outside
# (tests/support/testmain.cpp): the Qt runs show that no setting moves a
# picture. glibc's maths (the sines, cosines and roots of the drawings'
# geometry) the hold leaves to the processor: its runs show that the
# pictures do not depend on them.
#
#   tests/pictures-on-any-cpu.sh [build folder]     (default: build/asan)
#
# JOBS (default 3) tests run at once; RUNS (default all) names the runs to
# make, by their labels below, separated by spaces.
# Exit status 0 when every run passed; the failing runs are listed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/asan}" && pwd)

# The tests: the suites of every source that compares pictures, or that
# uses a fixture which does (ctest runs a suite as one test).
mapfile -t fixtures < <(grep -rl --include='*.h' matchesReference "$root/tests" | grep -v /support/ | xargs -rn1 basename)
sources=$(grep -rl --include='*.cpp' matchesReference "$root/tests" | grep -v /support/)
for fixture in "${fixtures[@]}"; do
    sources+=$'\n'$(grep -rl --include='*.cpp' "\"$fixture\"" "$root/tests")
done
suites=$(sort -u <<<"$sources" | xargs grep -hoE '^TEST(_F|_P)?\([A-Za-z0-9_]+,' \
    | sed -E 's/^TEST(_F|_P)?\(([A-Za-z0-9_]+),/\2/' | sort -u | paste -sd'|')
echo "$(tr '|' '\n' <<<"$suites" | wc -l) suites with picture tests"
# A parameterised suite's test carries its instantiation's name in front.
names="(^|/)($suites)\$"

# One run a line: a name, then the environment that switches a path off.
# Qt picks its blending, conversion and filling paths by the processor's
# features (QT_NO_CPU_FEATURE names them; the test programs replace what it
# says); glibc picks its maths and string functions by the hardware
# capabilities (its hwcaps tunable).
runs=(
    "as-is|"
    "qt-no-ssse3|QT_NO_CPU_FEATURE=ssse3"
    "qt-no-sse4.1|QT_NO_CPU_FEATURE=sse4.1"
    "qt-no-sse4.2|QT_NO_CPU_FEATURE=sse4.2"
    "qt-no-avx|QT_NO_CPU_FEATURE=avx"
    "qt-no-avx2|QT_NO_CPU_FEATURE=avx2"
    "qt-no-avx512|QT_NO_CPU_FEATURE=avx512f"
    "qt-baseline|QT_NO_CPU_FEATURE=ssse3 sse4.1 sse4.2 avx avx2 avx512f"
    "glibc-no-avx512|GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX512DQ,-AVX512BW,-AVX512VL"
    "glibc-no-fma-avx2|GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4"
    "glibc-baseline|GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX,-AVX2,-FMA,-FMA4,-AVX512F,-SSE4_1,-SSE4_2,-SSSE3"
)

failed=()
cd "$build"
for run in "${runs[@]}"; do
    label=${run%%|*}
    setting=${run#*|}
    [[ -z "${RUNS:-}" || " $RUNS " == *" $label "* ]] || continue
    log="$build/pictures-$label.log"
    if env ${setting:+"$setting"} ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
            ctest -j"${JOBS:-3}" --output-on-failure --timeout 600 -R "$names" >"$log" 2>&1; then
        echo "$label: passed"
    else
        echo "$label: FAILED (see $log)"
        grep -E 'pixels differ|\(Failed\)' "$log" | sed 's/^/    /'
        failed+=("$label")
    fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "failing runs: ${failed[*]}"; exit 1; }
echo "every picture test passed in every run"
