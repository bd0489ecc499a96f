#ifndef HARDWARE_GPIO_H
#define HARDWARE_GPIO_H

#include "hardware/boarddevice.h"

// The board's GPIO pins behind /dev/gpio: the one open device and its pin
// record requests; the pin functions below go through it.
class Gpio : public BoardDevice
{
public:
    static Gpio &instance();

    // Request `request` with the pin record {pin, value}; its result.
    int request(unsigned long request, int pin, int value);
    // Request 1001 {pin, 0}: the value the driver returns.
    int read(int pin);

private:
    Gpio();
};

void gpioWrite(int pin, int level);
int gpioRead(int pin);
// 1002 {pin, 0}, then 1003 {pin, 0}.
void gpioMakeOutput(int pin);

void setSpdifTxGpio(bool on);
void setAesTxGpio(bool on);
void initGainOutput();
void setGainGpio(bool on);
void clearGain();
void setOutputSelectGpios(int mode);
void initSystemTestPin();
int readSystemTestPin();

#endif
