#ifndef PLATFORM_SIMBOARD_SIMUSBSTICK_H
#define PLATFORM_SIMBOARD_SIMUSBSTICK_H

#include <string>
#include <vector>

class SimBoard;

// The USB stick of the simulated board, plugged and pulled as the unit's
// automounter shows one: plugged, the board's folder of the knob usb.stick
// (created when missing) appears at the mount point /usb/a1 and the board's
// /proc/mounts names it; pulled, both go. The knob usb.plugged plugs (1) or
// pulls (0) it when the board starts; the panel window's key does it while
// the program runs. Without the knob the stick stays as it was left.
class SimUsbStick
{
public:
    static const char *const mountPoint;

    // Plugs or pulls the stick. Plugging fails, with a warning on standard
    // error, when something other than the stick or an empty folder is at the
    // mount point.
    static bool plug(const SimBoard &board, bool plugged);
    // Applies the knob usb.plugged, when board.conf sets it.
    static void applyKnob(const SimBoard &board);

    // The states of the panel window's lines "usb plug" and "usb pull" in
    // `text`, in their order; other lines are skipped.
    static std::vector<bool> parsePanelLines(const std::string &text);
};

#endif
