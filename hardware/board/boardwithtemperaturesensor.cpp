#include "hardware/board/boardwithtemperaturesensor.h"

#include "hardware/temperaturefilter.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Only slots 0 to 2 have a sensor source; any other slot is a programming
// error that stops the program, in every build.
int checkedSlot(int slot)
{
    if (slot != 0 && slot != 1 && slot != 2) {
        std::fprintf(stderr, "%s:%d: Assertion `%s' failed.\n", "hardware/board/board", 183,
                     "slot == 0 || slot == 1 || slot == 2");
        std::abort();
    }
    return slot;
}

} // namespace

BoardWithTemperatureSensor::BoardWithTemperatureSensor(int slot)
    : Board(checkedSlot(slot))
    , m_temperatureFilter(initTemperatureFilter(slot + 1))
{
}

BoardWithTemperatureSensor::~BoardWithTemperatureSensor()
{
    delete m_temperatureFilter;
}

void BoardWithTemperatureSensor::update()
{
    updateTemperatureFilter(m_temperatureFilter);
}

float BoardWithTemperatureSensor::getTemperature() const
{
    return getFilteredTemperature(m_temperatureFilter);
}
