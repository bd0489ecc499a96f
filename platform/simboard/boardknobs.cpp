#include "platform/simboard/boardconfig.h"

// Every knob of the simulated board with its default. Keep docs/simboard.md
// in step with this table. "<n>" in a key stands for any decimal number.
const BoardKnob boardKnobs[] = {
    {"gpio.92", "1"},
    {"gpio.93", "1"},
    {"gpio.94", "1"},
    {"gpio.123", "1"},
    {"gpio.<n>", "0"},
    {"gpio.failfpga", "0"},
    {"env.erasesize", "0x4000"},
    {"env.failread", ""},
    {"env.failwrite", ""},
    {"env.failerase", ""},
    {"env.failgetinfo", "0"},
    {"bin.fail", ""},
    {"net.address", "192.168.1.100"},
    {"net.netmask", "255.255.255.0"},
    {"net.gateway", "192.168.1.1"},
};

const int boardKnobCount = sizeof(boardKnobs) / sizeof(boardKnobs[0]);
