#include "platform/simboard/boardconfig.h"

// Every knob of the simulated board with its default. Keep docs/simboard.md
// in step with this table.
const BoardKnob boardKnobs[] = {
    {"gpio.92", "1"},
    {"gpio.93", "1"},
    {"gpio.94", "1"},
    {"gpio.123", "1"},
    {"env.erasesize", "0x4000"},
    {"spi.framerate", "60"},
    {"spi.script", ""},
    {"spi.fail.open", "0"},
    {"spi.fail.request", "-1"},
    {"ssc.ringsize", "4096"},
    {"ssc.wordsperframe", "16"},
    {"ssc.loopback", "0"},
    {"ssc.fail.open", "0"},
    {"ssc.fail.mmap", "0"},
    {"i2c.fail.open", "0"},
    {"i2c.fail.address", ""},
    {"fpga.samplerate", "48000"},
    {"fpga.lock", "1"},
    {"fpga.sdistatus", "0x83C0"},
    {"fpga.fail.checksum", "0"},
    {"pca9554.inputs", "0xFF"},
    {"se95.temperature", "25.0"},
    {"touch.version", "FT5x06 simulated 1.0"},
    {"touch.script", ""},
    {"touch.fail.checksum", "0"},
    {"akm.samplerate", "48000"},
    {"akm.lock", "1"},
    {"akm.fail.open", "0"},
    {"akm.fail.request", "-1"},
    {"fb.xres", "480"},
    {"fb.yres", "272"},
    {"fb.pages", "6"},
    {"fb.rate", "60"},
    {"fb.vsync", "clock"},
};

const int boardKnobCount = sizeof(boardKnobs) / sizeof(boardKnobs[0]);
