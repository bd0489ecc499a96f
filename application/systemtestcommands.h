#ifndef APPLICATION_SYSTEMTESTCOMMANDS_H
#define APPLICATION_SYSTEMTESTCOMMANDS_H

class systemtestevent;

// Carries out a command of the serial test console on the GUI thread: loads
// a test preset and rebuilds the measuring screen, shows a test picture,
// touches the calibration buttons, loads the next portrait preset, drives
// the remote pins, or switches the S/PDIF loop.
void carryOutSystemTestEvent(const systemtestevent &event);

#endif
