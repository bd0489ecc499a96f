#ifndef PLATFORM_SIMULATEDPANEL_H
#define PLATFORM_SIMULATEDPANEL_H

// The window of the simulated board's panel: on a PC with a display
// (DISPLAY or WAYLAND_DISPLAY) and a simulated board, the program `simpanel`
// beside the running program (or the knob panel.program) shows the frame
// buffer's shown page, scaled by the knob panel.scale and turned as the
// program draws (or by the knob panel.rotation), and sends mouse presses, moves and releases back as
// reports of the simulated touch controller. The window closes when the
// program ends. On the device, without a display or with panel.scale=0
// nothing opens.
class SimulatedPanel
{
public:
    // Records the rotation the program draws with in <dir>/fb0.rotation (for
    // screenshots) and opens the window; true when it was started.
    static bool open(int rotation);
};

#endif
