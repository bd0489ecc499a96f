#ifndef HARDWARE_WATCHDOG_H
#define HARDWARE_WATCHDOG_H

// The board's hardware watchdog on /dev/watchdog, kicked once per painted
// frame: a frame loop that stalls for 20 seconds lets the board reset.

const int WatchdogTimeoutSeconds = 20;

// The first call opens and arms the watchdog; every call sends a keep-alive.
void kickWatchdog();
// Closes the watchdog. Only an end on purpose (`onPurpose`) writes the magic
// close character first, which disarms it; after a crash it stays armed and
// resets the board. Safe in a signal handler.
void closeWatchdog(bool onPurpose = true);
// closeWatchdog(false), for the crash hook.
void closeWatchdogAfterCrash();

#endif
