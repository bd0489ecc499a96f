#ifndef APPLICATION_HARDWARESERVICES_H
#define APPLICATION_HARDWARESERVICES_H

#include "utility/installable.h"

class QString;

// What the application core asks of the hardware layer: the per-frame steps
// of the signal processors, the watchdog, the backlight, the mainboard
// temperature, the boards and the touch controller, and the device's
// identity from the boot environment and the 1-wire chip. A step that an
// implementation does not override does nothing; without a boot environment
// every key is missing, and without a 1-wire chip there is no id.
class HardwareServices : public Installable<HardwareServices>
{
public:
    virtual ~HardwareServices();

    // Hands each signal processor's new frames to its output-data objects.
    virtual void fetchDspData();
    virtual void kickWatchdog();
    virtual void setBacklight(int percent);
    virtual void updateTemperatureFilter();
    virtual void updateBoards();
    virtual void pollTouchGestures();
    // The value of a boot-environment key; empty when it is missing.
    virtual QString envGet(const char *key) const;
    virtual void envPrintAll();
    // False when the chip cannot be read.
    virtual bool readOneWireChipId(unsigned char id[6]);
};

// Installs the hardware services of the drivers that exist (watchdog,
// backlight, chip id, boot environment, temperature filter of the mainboard
// sensor, the boards' updates, touch gestures), the audio-sample ring and the
// FPGA object's services. Start-up calls it after the hardware has started.
void connectHardwareServices();

#endif
