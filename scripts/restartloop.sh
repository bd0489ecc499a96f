#!/bin/bash
# Starts the meter and starts it again each time it ends itself for a restart
# or a reboot, as the unit's start script does (on the unit a reboot starts
# the meter again too). The program writes the exit marker /tmp/instruments-exit
# (below the simulated board's folder) before such an end; "q" and Enter,
# Ctrl-C, a crash or a failed start leave none and end this loop with the
# program's own exit status.
# Usage: restartloop.sh PROGRAM [ARGUMENTS...], from the device folder's
# app/bin with INSTRUMENTS_SIMBOARD set.
set -uo pipefail
program=$1
shift
marker="${INSTRUMENTS_SIMBOARD:?INSTRUMENTS_SIMBOARD is not set}/tmp/instruments-exit"
while true; do
    rm -f "$marker"
    "$program" "$@"
    status=$?
    [[ -e "$marker" ]] || exit "$status"
    echo "--- the meter ended for a restart or a reboot: starting it again"
done
