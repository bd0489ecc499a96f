#ifndef HARDWARE_TEMPERATUREFILTER_H
#define HARDWARE_TEMPERATUREFILTER_H

#include "utility/smoother.h"

#include <atomic>

// The steady temperature of one sensor source (0: the mainboard's SE95;
// 1 to 3: the boards in slots 0 to 2, which deliver no reading): a reading is
// accepted only after ten readings within 0.5 degrees of each other, and then
// low-pass filtered, or taken over at once when it jumped by more than
// 3 degrees.
struct TemperatureFilter
{
    int source = 0;
    Smoother smoother{0.01f}; // the accepted temperature, degrees Celsius
    // The smoother's value as other threads read it (status views, web
    // server, test console), published after every step.
    std::atomic<float> published{0.0f};
    float lastReading = 0.0f;
    int stableCount = 0;
    int failCount = 0;          // consecutive reads that delivered no reading
};

// The SE95 at I2C address 0x49, degrees Celsius; 0.0 when the transfer fails.
float readMainboardTemperature();
// The same, telling a failed transfer from a true reading of 0.0 degrees.
bool readMainboardTemperature(float *degrees);

TemperatureFilter *initTemperatureFilter(int source);
void updateTemperatureFilter(TemperatureFilter *filter);
float getFilteredTemperature(const TemperatureFilter *filter);

#endif
