#ifndef HARDWARE_BOARDSENSORS_H
#define HARDWARE_BOARDSENSORS_H

#include <cstdint>

// Small board services: the display backlight, the unit's 1-wire chip id and
// the two ADC correction values of the analogue inputs.

// percent 0 to 100, or -1 to print the message only.
void setBacklight(int percent);
// Six bytes of the chip id from the 1-wire bus master's slave list; 0, or -1.
int readOneWireChipId(uint8_t id[6]);

void storeAdcCorrectionValue(int index, float value);
float getAdcCorrectionValue(int index);
// Stores the value in the device settings (which are saved), then here.
void setAdcCorrectionValue(int index, float value);

#endif
