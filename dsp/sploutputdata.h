#ifndef DSP_SPLOUTPUTDATA_H
#define DSP_SPLOUTPUTDATA_H

#include "dsp/dspoutputdata.h"

class DspLoudnessType;

// A channel of the loudness and SPL processor, with the loudness type of
// its group for loudness outputs.
class SplOutputData : public DspOutputData
{
public:
    SplOutputData(Dsp *processor, int dataRow, int numericRow, int index, int channelPosition,
                  DspLoudnessType *context, DspInstrument *owner);

    DspLoudnessType *context() const { return m_context; }

private:
    DspLoudnessType *m_context;
};

#endif
