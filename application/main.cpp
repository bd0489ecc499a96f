#include <cstdio>

// The program's start-up (settings, hardware, screen, frame loop and
// measuring screen brought together) is not built yet. Say so plainly
// instead of pretending to run.
int main()
{
    std::printf(
        "instruments: the start-up is not built yet, so the meter does not run.\n"
        "Built and tested today: the settings store and device settings, the boot\n"
        "environment, the board drivers on the simulated board, the frame-buffer\n"
        "screen driver with its 2D engine and fonts, the application core (events,\n"
        "timers, widgets, threads, frame loop) and the loudness radar engine.\n"
        "The tools presetconv, bootenv and boardprobe in this folder are complete.\n");
    return 0;
}
