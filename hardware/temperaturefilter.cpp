/*
 * Reads the mainboard temperature sensor over I2C and steadies the result for each source. Callers
 * make one filter with initTemperatureFilter and call updateTemperatureFilter on it repeatedly.
 * That step counts consecutive failed reads and consecutive readings close to the previous one.
 * Only after ten such readings in a row does it feed the smoother, whose value is stored in the
 * atomic published field that getFilteredTemperature returns.
 */
#include "hardware/temperaturefilter.h"

#include "hardware/i2cbus.h"
#include "platform/boardinterface/i2cinterface.h"
#include "utility/functiontrace.h"

#include <QDebug>

#include <atomic>
#include <cmath>

namespace {

const int MaxCount = 10;
const float StableBand = 0.5f;
const float JumpBand = 3.0f;

} // namespace

bool readMainboardTemperature(float *degrees)
{
    const uint8_t reg = 0;
    uint8_t b[2] = {0, 0};
    if (i2cTransfer(TemperatureSensorAddress, 1, &reg, 2, b) != 0) {
        qDebug() << "** I2C error: " << TemperatureSensorAddress;
        *degrees = 0.0f;
        return false;
    }
    // The two bytes form a 13-bit two's-complement count of 1/32 degree. For b = {12, 128} the
    // count is 384 + 16 = 400, which is 12.5 degrees. A count of 8000 is sign-extended to -192,
    // which is -6.0 degrees.
    int t = b[0] * 32 + b[1] / 8;
    if (t >= 4096)
        t -= 8192;
    *degrees = t * 0.03125f;
    return true;
}

float readMainboardTemperature()
{
    float degrees;
    readMainboardTemperature(&degrees);
    return degrees;
}

TemperatureFilter *initTemperatureFilter(int source)
{
    auto *filter = new TemperatureFilter;
    filter->source = source;
    return filter;
}

void updateTemperatureFilter(TemperatureFilter *filter)
{
    FunctionTrace trace("hardware/temperaturefilter.cpp", "updateTemperatureFilter");
    // A sensor that gave no reading ten times in a row is not asked again.
    // Exactly 0.0 degrees is a true reading, not a failure.
    float reading = 0.0f;
    if (filter->failCount < MaxCount) {
        // A source other than 0 never reads, so it counts failures up to MaxCount and then stops
        // asking.
        const bool read = filter->source == 0 && readMainboardTemperature(&reading);
        if (read)
            filter->failCount = 0;
        else
            ++filter->failCount;
    }
    if (std::fabs(filter->lastReading - reading) < StableBand) {
        if (filter->stableCount < MaxCount)
            ++filter->stableCount;
    } else {
        filter->stableCount = 0;
    }
    filter->lastReading = reading;
    if (filter->stableCount == MaxCount) {
        // Example: the smoother holds 20.0 and the reading is 24.2. The jump of 4.2 is above
        // JumpBand, so the value is taken over at once instead of being filtered.
        if (std::fabs(reading - filter->smoother.value()) > JumpBand)
            filter->smoother.setValue(reading);
        else
            filter->smoother.update(reading);
        filter->published = filter->smoother.value();
    }
}

float getFilteredTemperature(const TemperatureFilter *filter)
{
    return filter->published;
}
