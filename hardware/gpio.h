#ifndef HARDWARE_GPIO_H
#define HARDWARE_GPIO_H

// The board's GPIO pins behind /dev/gpio.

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
