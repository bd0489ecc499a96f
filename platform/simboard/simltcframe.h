#ifndef PLATFORM_SIMBOARD_SIMLTCFRAME_H
#define PLATFORM_SIMBOARD_SIMLTCFRAME_H

#include <array>
#include <cstdint>
#include <string>

// One frame of longitudinal timecode (SMPTE 12M) at 25 frames a second: 80
// bits, sent bit 0 first, each bit as a biphase mark (a transition at the
// start of every bit, one more in the middle of a 1). Bits 0-63 hold the
// time in binary-coded decimal digits, units before tens; 64-79 the sync
// word. User bits and flags are 0.
struct SimLtcFrame
{
    static constexpr int Bits = 80;
    static constexpr int FramesPerSecond = 25;
    static constexpr int FramesPerDay = 24 * 3600 * FramesPerSecond;

    // The time as frames since midnight.
    int frames = 0;

    int hours() const { return frames / (3600 * FramesPerSecond); }
    int minutes() const { return frames / (60 * FramesPerSecond) % 60; }
    int seconds() const { return frames / FramesPerSecond % 60; }
    int frame() const { return frames % FramesPerSecond; }

    std::array<uint8_t, Bits> bits() const;
    // The frame of 80 received bits whose last 16 are the sync word; false
    // for anything else.
    static bool fromBits(const std::array<uint8_t, Bits> &bits, SimLtcFrame *frame);
    // "hh:mm:ss:ff" (or with '.' before the frames); anything else: 0.
    static SimLtcFrame parse(const std::string &text);
};

#endif
