#ifndef HARDWARE_BOARD_BOARDWITHTEMPERATURESENSOR_H
#define HARDWARE_BOARD_BOARDWITHTEMPERATURESENSOR_H

#include "hardware/board/board.h"

struct TemperatureFilter;

// A board in slot 0, 1 or 2 with a temperature sensor, which the board's
// temperature filter reads as sensor source slot + 1.
class BoardWithTemperatureSensor : public Board
{
public:
    explicit BoardWithTemperatureSensor(int slot);
    ~BoardWithTemperatureSensor() override;

    void update() override;
    float getTemperature() const override;

private:
    TemperatureFilter *m_temperatureFilter;
};

#endif
