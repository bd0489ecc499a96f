/*
 * Base FPGA steps: idle remote pins, no outputs, a 0 sample rate and commands that do nothing.
 */
#include "application/fpgaservices.h"

namespace {

// The low five bits set, one high bit per remote pin.
const int idleRemotePins = 0x1f;

} // namespace

FpgaServices::~FpgaServices() = default;

int FpgaServices::gpioInputs() const
{
    return idleRemotePins;
}

bool FpgaServices::isGpioOutput(int) const
{
    return false;
}

void FpgaServices::updateStatus() {}

void FpgaServices::printRouting() {}

int FpgaServices::internalSampleRate() const
{
    return 0;
}

void FpgaServices::setAesStatus(int, int) {}

void FpgaServices::writeAesStatus() {}
