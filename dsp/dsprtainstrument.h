#ifndef DSP_DSPRTAINSTRUMENT_H
#define DSP_DSPRTAINSTRUMENT_H

#include "dsp/dspinstrument.h"

#include <QString>

class OutputData;
class RtaDsp;

// What the spectrum processor asks of a spectrum-analyser instrument and
// records in it. The spectrum-analyser instrument implements it; the
// processor reads the settings again at every writeConfig.
class DspRtaInstrument : public DspInstrument
{
public:
    virtual int range() const = 0;            // RtaRange: 0 LF, 1 Norm
    virtual int filter() const = 0;           // RtaFilter: 0 1/3 octave, 1 1/6 octave
    virtual bool highpassFilter() const = 0;  // HighpassFilter
    virtual int ballistics() const = 0;       // RtaBallistics: 0 impulse, 1 fast, 2 slow, 3 peak
    virtual int weightingFilter() const = 0;  // RtaWeightingFilter: 0 linear, 1 A, 2 C
    virtual float referenceLevel() const = 0; // dB
    // The scale of the resolution: "Rta3dB", "Rta6dB" or "Rta9dB".
    virtual QString getResolutionName() const = 0;
    // The selected channel combination's bitmask: bit i for group channel
    // (and processor input) i; 0 outside the list.
    virtual unsigned channelBitmask() const = 0;

    virtual void setRtaDsp(RtaDsp *processor) = 0;
    // The analyser output of one group channel, in channel order.
    virtual void addOutputData(OutputData *output) = 0;
};

#endif
