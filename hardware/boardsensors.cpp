/*
 * Serves the board services by writing and reading sysfs files (paths go through SystemPath::map)
 * and by holding the two ADC correction values in atomics.
 */
#include "hardware/boardsensors.h"

#include "hardware/hardwaresettings.h"
#include "platform/systempath.h"
#include "utility/functiontrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const BacklightFile = "/sys/class/leds/d7/brightness";
const char *const OneWireSlavesFile = "/sys/devices/w1 bus master/w1_master_slaves";
const int AdcCorrectionCount = 2;

std::atomic<float> adcCorrection[AdcCorrectionCount] = {{0.0f}, {0.0f}};

int hexByte(char high, char low)
{
    // strtol needs a terminated string, and the check on end makes any pair that is not two hex
    // digits read as 0.
    const char text[3] = {high, low, 0};
    char *end = nullptr;
    const long v = std::strtol(text, &end, 16);
    return end == text + 2 ? int(v) : 0;
}

bool isValidIndex(int index)
{
    return index >= 0 && index < AdcCorrectionCount;
}

} // namespace

void setBacklight(int percent)
{
    FunctionTrace trace("hardware/boardsensors.cpp", "setBacklight");
    std::printf("backlight intensity : %d percent \n", percent);
    if (percent == -1)
        return;
    // 0 percent writes 255 and 100 writes 5, so 40 writes 255 - 100 = 155.
    const int value = static_cast<int>(255 - 2.5 * percent);
    FILE *file = std::fopen(SystemPath::map(BacklightFile).c_str(), "w");
    // When the file cannot be opened, the brightness stays as it was and nothing is reported.
    if (!file)
        return;
    std::fprintf(file, "%d", value);
    std::fclose(file);
}

int readOneWireChipId(uint8_t id[6])
{
    FunctionTrace trace("hardware/boardsensors.cpp", "readOneWireChipId");
    FILE *file = std::fopen(SystemPath::map(OneWireSlavesFile).c_str(), "r");
    if (!file) {
        std::printf("Cannot open w1-bus interface\n");
        return -1;
    }
    char text[16] = {};
    // The buffer is zeroed and the read stops one byte short, so text stays terminated and a short
    // read leaves NULs that hexByte turns into 0.
    std::fread(text, 1, 15, file);
    std::fclose(file);
    // The first three characters are skipped, and characters 3 to 14 give the six bytes in order.
    for (int i = 0; i < 6; ++i)
        id[i] = uint8_t(hexByte(text[3 + 2 * i], text[4 + 2 * i]));
    return 0;
}

void storeAdcCorrectionValue(int index, float value)
{
    if (isValidIndex(index))
        adcCorrection[index] = value;
}

// Only 0 and 1 exist; any other index is a programming error that reads 0.0
// instead of ending the program.
float getAdcCorrectionValue(int index)
{
    if (!isValidIndex(index)) {
        std::printf("warning: getAdcCorrectionValue: invalid index %d\n", index);
        return 0.0f;
    }
    return adcCorrection[index];
}

void setAdcCorrectionValue(int index, float value)
{
    FunctionTrace trace("hardware/boardsensors.cpp", "setAdcCorrectionValue");
    // The settings are updated only when a HardwareSettings instance is installed; the local store
    // runs either way and ignores an invalid index.
    if (HardwareSettings *settings = HardwareSettings::instance())
        settings->setAdcCorrection(index, value);
    storeAdcCorrectionValue(index, value);
}
