#ifndef HARDWARE_HARDWARESETTINGS_H
#define HARDWARE_HARDWARESETTINGS_H

#include "utility/installable.h"

// The device settings the hardware layer reads, behind one small interface so
// that the drivers do not depend on how the settings are stored. The start-up
// installs the implementation over the device settings; tests install their
// own.
class HardwareSettings : public Installable<HardwareSettings>
{
public:
    virtual ~HardwareSettings() = default;

    virtual bool rotation() const = 0;          // portrait screen
    virtual bool touch() const = 0;             // touch input as last applied
    virtual bool demo() const = 0;              // generated demo values
    virtual bool audioLoopbackTest() const = 0;
    // Stores an ADC correction value in the device settings and saves them.
    virtual void setAdcCorrection(int index, float value) = 0;
};

#endif
