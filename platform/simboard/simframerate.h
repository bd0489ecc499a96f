#ifndef PLATFORM_SIMBOARD_SIMFRAMERATE_H
#define PLATFORM_SIMBOARD_SIMFRAMERATE_H

#include <cstdint>

class BoardConfig;

// The rate of the vertical blanks the simulated panel and processors keep
// (knobs fb.rate and spi.framerate, in Hz, decimals allowed). Without a
// knob it is the rate of the unit the board stands for: 57.74 Hz on the
// standard mainboard (the mainboard pins) and on a KV5-SDI unit (knob
// unit.kv5sdi), else 59.08 Hz with the 7-inch panel (800 x 480) and
// 59.95 Hz with the others.
class SimFrameRate
{
public:
    // The rate of knob `key` in thousandths of a hertz, within 1 Hz to 1 kHz.
    static int64_t millihertz(const BoardConfig &config, const char *key);
    static double hertz(const BoardConfig &config, const char *key);
    // At a rate in millihertz: the start of frame `frame` in microseconds,
    // rounded up, and the frame running at `microseconds`.
    static int64_t frameStart(int64_t frame, int64_t rate);
    static int64_t frameAt(int64_t microseconds, int64_t rate);

private:
    static double unitHertz(const BoardConfig &config);
};

#endif
