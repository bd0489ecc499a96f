#ifndef DSP_DSPTASK_H
#define DSP_DSPTASK_H

#include "platform/boardinterface/spiinterface.h"

// One entry of a core's task list, handed to the link unchanged as six
// 32-bit words in this order.
struct DspTask
{
    int chip;
    int core;
    int command; // command number of the row
    int offset;  // offset of the row inside a frame
    int words;   // words of the row
    int mode;    // per-command mode word of the processor class (0 or 1)
};

static_assert(sizeof(DspTask) == SpiWordsPerTaskEntry * sizeof(int),
              "a task-list entry is six 32-bit words");

#endif
