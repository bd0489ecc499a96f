#ifndef INSTRUMENT_SPLSUMINSTRUMENT_H
#define INSTRUMENT_SPLSUMINSTRUMENT_H

#include "datamodel/boolattribute.h"
#include "datamodel/dataattribute.h"
#include "dsp/dspsplsuminstrument.h"
#include "instrument/barconfig.h"
#include "instrument/barinstrument.h"

#include <vector>

class LoudnessType;
class SplSumBarConfig;

// The sound pressure level of the sum of all channels of an audio group,
// measured with the SPL loudness type: one bar, and the level as a number
// under it while NumericOn is set. The loudness processor forms the mono
// downmix with the group's downmix weightings and measures it.
class SplSumInstrument : public BarInstrument, public DspSplSumInstrument
{
public:
    explicit SplSumInstrument(AudioGroup *group);
    ~SplSumInstrument() override;

    QString getLabel() const override;
    Widget *createView(int x, int y, int width, int height) override;
    // Takes the loudness type's display range and has the processor make
    // the sum's output.
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    // Forgets the outputs of the configuration that ends (not deleted: the
    // processor controller owns them).
    void startDspConfig() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;
    DspAudioGroup *dspAudioGroup() const override;
    void addSplOutputData(OutputData *output) override;

    // Offered for stereo and surround groups of the SPL loudness type.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    // The bar and number words of output i; 0 outside the outputs.
    int getDspData(int index) const;
    int getDspDataNum(int index) const;
    // The number text of output i in the instrument's own buffer, valid
    // until the next call on this instrument; empty without a valid value.
    const char *getNumDisplayValue(int index);
    bool isOver() const { return false; }

    SplSumBarConfig *getBarConfig() const;
    LoudnessType *loudnessType() const;
    int numericOffset() const { return m_numericOffset; }
    const std::vector<OutputData *> &outputData() const { return m_outputData; }

    DataAttribute<::BarConfig> BarConfig{true};
    BoolAttribute NumericOn;

private:
    OutputData *outputAt(int index) const;

    AudioGroup *m_audioGroup;
    std::vector<OutputData *> m_outputData;
    int m_numericOffset = 0;
    int m_minDisplayTenths = 0;
    int m_maxDisplayTenths = 0;
    char m_numText[32] = {};
};

#endif // INSTRUMENT_SPLSUMINSTRUMENT_H
