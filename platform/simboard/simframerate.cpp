#include "platform/simboard/simframerate.h"

#include "platform/simboard/boardconfig.h"
#include "platform/simboard/simi2cbus.h"

#include <cmath>
#include <cstdio>

namespace {

const double MinimumHertz = 1.0;
const double MaximumHertz = 1000.0;
// The display rates of the units: the standard mainboard and a KV5-SDI
// unit; the others with the 9-inch and with the 7-inch panel.
const double MainboardHertz = 57.74;
const double NineInchHertz = 59.950333;
const double SevenInchHertz = 59.07954;
const int64_t Scale = 1000000000; // microseconds a second times millihertz a hertz

} // namespace

double SimFrameRate::unitHertz(const BoardConfig &config)
{
    if (isSimStandardMainboard(config) || config.intValue("unit.kv5sdi", 0) == 1)
        return MainboardHertz;
    const bool sevenInch = config.intValue("fb.xres", 480) == 800 && config.intValue("fb.yres", 272) == 480;
    return sevenInch ? SevenInchHertz : NineInchHertz;
}

double SimFrameRate::hertz(const BoardConfig &config, const char *key)
{
    if (config.value(key).empty())
        return unitHertz(config);
    const double rate = config.doubleValue(key, unitHertz(config));
    if (rate >= MinimumHertz && rate <= MaximumHertz)
        return rate;
    const double limited = rate > MaximumHertz ? MaximumHertz : MinimumHertz;
    std::fprintf(stderr, "simboard: %s=%s out of range %g..%g, using %g\n", key, config.value(key).c_str(),
                 MinimumHertz, MaximumHertz, limited);
    return limited;
}

int64_t SimFrameRate::millihertz(const BoardConfig &config, const char *key)
{
    return std::llround(hertz(config, key) * 1000.0);
}

// Microseconds times millihertz: 10^9 a frame. Both work in two steps, so
// that no product overflows however long the clock has run.
int64_t SimFrameRate::frameStart(int64_t frame, int64_t rate)
{
    const int64_t whole = frame / rate;
    const int64_t part = frame % rate;
    return whole * Scale + (part * Scale + rate - 1) / rate;
}

int64_t SimFrameRate::frameAt(int64_t microseconds, int64_t rate)
{
    const int64_t whole = microseconds / Scale;
    const int64_t part = microseconds % Scale;
    return whole * rate + part * rate / Scale;
}
