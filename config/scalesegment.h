#ifndef CONFIG_SCALESEGMENT_H
#define CONFIG_SCALESEGMENT_H

#include <cstdint>

// One breakpoint of a meter scale: where a level lies along the bar, which
// tick marks and labels are drawn there, and the signal-processor words of
// both. Filled by the scale's loader, read by every scale and bar drawing.
struct ScaleSegment
{
    // Room of a label, its terminating NUL included: at most 19 characters.
    static const int labelSize = 20;

    int32_t index;        // number of the breakpoint line in the file, from 0
    int32_t reference;    // 1: the first such breakpoint gives the reference level
    int32_t tick1;        // any tick flag set: a tick mark on the scale
    int32_t tick2;
    int32_t tick3;
    int32_t marker;       // set by "*" or "#"
    char label[labelSize];
    char secondLabel[labelSize]; // the alternative form of the scale
    float level;          // dB
    float position;       // per mille of the bar from its low end
    float gain;           // 10^((level + BarReferenz) / 20)
    int32_t levelWord;    // gain * 8388607
    int32_t positionWord; // position / 1000 * 8388607
};

#endif // CONFIG_SCALESEGMENT_H
