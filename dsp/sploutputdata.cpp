/*
 * Builds an SPL channel by handing every placement argument to DspOutputData and keeping the
 * loudness-type pointer unchanged.
 */
#include "dsp/sploutputdata.h"

SplOutputData::SplOutputData(Dsp *processor, int dataRow, int numericRow, int index,
                             int channelPosition, DspLoudnessType *context, DspInstrument *owner)
    : DspOutputData(processor, dataRow, numericRow, index, channelPosition, owner)
    , m_context(context)
{
}
