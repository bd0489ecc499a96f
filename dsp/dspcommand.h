#ifndef DSP_DSPCOMMAND_H
#define DSP_DSPCOMMAND_H

// One row of a processor program's command table: what the core sends back
// each frame for one of its commands. Every processor class has one static
// table of these; the Dsp constructor fills in the offsets.
struct DspCommand
{
    int offset;       // first word of the row inside one frame
    const char *name; // used in messages
    int command;      // the program's command number
    int words;        // 24-bit words the command delivers per frame
};

#endif
