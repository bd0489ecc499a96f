#ifndef DSP_MCDSP_H
#define DSP_MCDSP_H

#include "dsp/dsp.h"
#include "platform/boardinterface/dspwords.h"

class DspCorrelatorInstrument;

// The multicorrelator program of one core ("MULTICOR.PBL"): the phase
// correlations between the channels of up to two surround groups, the
// surround-analyser positions and the LFE correlation and flags. Each group
// has a block of ten parameter words; the rows of the second group are those
// of the first plus 4.
class McDsp : public Dsp
{
public:
    enum { MaxGroups = 2, BlockWords = DspWords::McBlockWords };

    McDsp(int chip, int core);
    ~McDsp() override;

    void writeConfig() override;
    void recalcSamplerateConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    const char *getClassName() const override;

    bool isSsaMcPossible() const { return m_groupCount < MaxGroups; }
    // Gives the instrument's group a block (or the one it has) and returns
    // its index; -1 after a warning when the group gets none.
    int setupSsaMc(DspCorrelatorInstrument *instrument);

    int groupCount() const { return m_groupCount; }
    const int *block(int index) const { return m_blocks[index]; }

private:
    int m_blocks[MaxGroups][BlockWords] = {};
    int m_groupCount = 0;
    float m_correlationFrequency[MaxGroups] = {0.5f, 0.5f};
};

#endif
