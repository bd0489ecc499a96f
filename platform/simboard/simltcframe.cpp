#include "platform/simboard/simltcframe.h"

#include <cstdio>

namespace {

// The time's digits: first bit, width, and the unit of the digit in frames
// within its field (a digit's value times the field's tens or units).
struct DigitField
{
    int firstBit;
    int width;
};

// Frames units, frames tens, seconds units and tens, minutes, hours.
const DigitField digitFields[8] = {{0, 4}, {8, 2}, {16, 4}, {24, 3},
                                   {32, 4}, {40, 3}, {48, 4}, {56, 2}};

// Bits 64 to 79, first sent first.
const uint8_t syncWord[16] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};

} // namespace

std::array<uint8_t, SimLtcFrame::Bits> SimLtcFrame::bits() const
{
    const int values[4] = {frame(), seconds(), minutes(), hours()};
    std::array<uint8_t, Bits> out{};
    for (int d = 0; d < 8; ++d) {
        const int digit = d % 2 == 0 ? values[d / 2] % 10 : values[d / 2] / 10;
        for (int b = 0; b < digitFields[d].width; ++b)
            out[size_t(digitFields[d].firstBit + b)] = uint8_t((digit >> b) & 1);
    }
    for (int b = 0; b < 16; ++b)
        out[size_t(64 + b)] = syncWord[b];
    return out;
}

bool SimLtcFrame::fromBits(const std::array<uint8_t, Bits> &bits, SimLtcFrame *frame)
{
    for (int b = 0; b < 16; ++b) {
        if (bits[size_t(64 + b)] != syncWord[b])
            return false;
    }
    int values[4] = {};
    for (int d = 0; d < 8; ++d) {
        int digit = 0;
        for (int b = 0; b < digitFields[d].width; ++b)
            digit |= bits[size_t(digitFields[d].firstBit + b)] << b;
        values[d / 2] += d % 2 == 0 ? digit : 10 * digit;
    }
    frame->frames = ((values[3] * 60 + values[2]) * 60 + values[1]) * FramesPerSecond + values[0];
    return true;
}

SimLtcFrame SimLtcFrame::parse(const std::string &text)
{
    int h = 0, m = 0, s = 0, f = 0;
    char separator = 0;
    SimLtcFrame frame;
    if (std::sscanf(text.c_str(), "%d:%d:%d%c%d", &h, &m, &s, &separator, &f) == 5
        && (separator == ':' || separator == '.') && h >= 0 && h < 24 && m >= 0 && m < 60
        && s >= 0 && s < 60 && f >= 0 && f < FramesPerSecond)
        frame.frames = ((h * 60 + m) * 60 + s) * FramesPerSecond + f;
    return frame;
}
