#ifndef APPLICATION_HARDWARESERVICES_H
#define APPLICATION_HARDWARESERVICES_H

// Connects the application core's hardware hooks to the hardware layer that
// exists: the watchdog, the backlight, the chip id, the boot environment,
// the temperature filter of the mainboard sensor, the touch gestures and the
// audio-sample ring. Start-up calls it after the hardware has started.
void connectHardwareServices();

#endif
