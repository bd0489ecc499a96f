#include "platform/simboard/boardconfig.h"

// Every knob of the simulated board with its default. Keep docs/simboard.md
// in step with this table.
const BoardKnob boardKnobs[] = {
    {"gpio.92", "1"},
    {"gpio.93", "1"},
    {"gpio.94", "1"},
    {"gpio.123", "1"},
    {"env.erasesize", "0x4000"},
    {"fb.xres", "480"},
    {"fb.yres", "272"},
    {"fb.pages", "6"},
    {"fb.rate", "60"},
    {"fb.vsync", "clock"},
};

const int boardKnobCount = sizeof(boardKnobs) / sizeof(boardKnobs[0]);
