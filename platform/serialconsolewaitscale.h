#ifndef PLATFORM_SERIALCONSOLEWAITSCALE_H
#define PLATFORM_SERIALCONSOLEWAITSCALE_H

// How long the serial test console's fixed waits last, in per cent of the
// unit's: 100 on the device; on the simulated board the knob console.waits,
// with which tests of the running meter shorten them.
struct SerialConsoleWaitScale
{
    static int percent();
};

#endif
