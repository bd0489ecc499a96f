#ifndef APPLICATION_CYCLONEFPGASERVICES_H
#define APPLICATION_CYCLONEFPGASERVICES_H

#include "application/fpgaservices.h"

// The core's FPGA steps answered by the mainboard's FPGA object
// (cycloneInstance); before start-up has created it, every step keeps the
// default of FpgaServices.
class CycloneFpgaServices : public FpgaServices
{
public:
    int gpioInputs() const override;
    // Only pins in the input mode count as inputs.
    bool isGpioOutput(int pin) const override;
    void updateStatus() override;
    void printRouting() override;
    int internalSampleRate() const override;
    void setAesStatus(int byteIndex, int value) override;
    void writeAesStatus() override;
};

#endif
