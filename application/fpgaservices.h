#ifndef APPLICATION_FPGASERVICES_H
#define APPLICATION_FPGASERVICES_H

#include "utility/installable.h"

// What the application core asks of the FPGA object: the remote-control
// pins, the status exchange, the routing printout, the internal sample rate
// and the AES3 channel status. A step that an implementation does not
// override does nothing; its remote pins then read idle (high, as they are
// active low) and none is an output, and its sample rate is 0, which the
// audio transfer takes for no clock.
class FpgaServices : public Installable<FpgaServices>
{
public:
    virtual ~FpgaServices();

    // The input bits of the five remote-control pins.
    virtual int gpioInputs() const;
    virtual bool isGpioOutput(int pin) const;
    virtual void updateStatus();
    virtual void printRouting();
    virtual int internalSampleRate() const;
    virtual void setAesStatus(int byteIndex, int value);
    virtual void writeAesStatus();
};

#endif
