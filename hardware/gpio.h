#ifndef HARDWARE_GPIO_H
#define HARDWARE_GPIO_H

// The board's GPIO pins behind /dev/gpio. Every request takes the record
// {pin, value} (32-bit fields in native order), except the FPGA image load.

enum GpioRequest : unsigned long {
    GpioWriteRequest = 1000,
    GpioReadRequest = 1001,
    GpioConfigureRequest = 1002,
    GpioMakeOutputRequest = 1003,
    GpioLoadFpgaRequest = 1009,
};

struct GpioRecord
{
    int pin;
    int value;
};

extern int gpioHandle;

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
