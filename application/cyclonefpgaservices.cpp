/*
 * Each FPGA step goes to cycloneInstance when it exists; while it is null, queries give the
 * FpgaServices defaults and commands do nothing.
 */
#include "application/cyclonefpgaservices.h"

#include "hardware/board/cyclone.h"

int CycloneFpgaServices::gpioInputs() const
{
    return cycloneInstance ? cycloneInstance->getGpioInputs() : FpgaServices::gpioInputs();
}

bool CycloneFpgaServices::isGpioOutput(int pin) const
{
    // Any nonzero mode counts as an output, so only mode 0 reads as an input.
    return cycloneInstance ? cycloneInstance->getGpioMode(pin) != 0
                           : FpgaServices::isGpioOutput(pin);
}

void CycloneFpgaServices::updateStatus()
{
    if (cycloneInstance)
        cycloneInstance->update();
}

void CycloneFpgaServices::printRouting()
{
    if (cycloneInstance)
        cycloneInstance->printRouting();
}

int CycloneFpgaServices::internalSampleRate() const
{
    // Without the FPGA object the rate falls back to the base answer of 0.
    return cycloneInstance ? cycloneInstance->getInternalReferenceSamplerate()
                           : FpgaServices::internalSampleRate();
}

void CycloneFpgaServices::setAesStatus(int byteIndex, int value)
{
    if (cycloneInstance)
        cycloneInstance->setAesStatus(unsigned(byteIndex), value);
}

void CycloneFpgaServices::writeAesStatus()
{
    if (cycloneInstance)
        cycloneInstance->writeAesStatus();
}
