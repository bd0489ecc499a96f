#ifndef INSTRUMENT_SSAMCINSTRUMENT_H
#define INSTRUMENT_SSAMCINSTRUMENT_H

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumattribute.h"
#include "dsp/dspcorrelatorinstrument.h"
#include "instrument/barinstrument.h"

class AudioGroup;
class McDsp;
class PpmDsp;
class SplDsp;

// The common base of the correlation instruments (the multicorrelator and
// the surround sound analyser): the Detector setting and the binding to the
// three processors that deliver correlation data. Every accessor returns one
// 24-bit processor word in the low bits of an int, 0 while the processor it
// reads is not bound.
class SsaMcInstrument : public BarInstrument, public DspCorrelatorInstrument
{
public:
    // Rows of the multicorrelator processor for group slot 0; slot 1 reads
    // the same rows four further on.
    enum McRow { McCorrelatorRow = 2, McPositionRow = 3, McLfeCorrelationRow = 4, McLfeFlagRow = 5 };

    explicit SsaMcInstrument(AudioGroup *group);
    ~SsaMcInstrument() override;

    void startDspConfig() override;

    // Correlator i of the group: on a stereo group the programme-meter
    // processor's one stereo correlator whatever i is, otherwise correlator
    // i of the multicorrelator processor.
    virtual int getSsaCorrDat(int i);

    int getMcData(int row, int i) const;
    int getSplData(int row, int i) const;
    int getSsaPositionDat(int i) const { return getMcData(McPositionRow, i); }
    int getSsaNum(int i) const { return getSplData(8, i); }
    int getSsaLinBin(int i) const { return getSplData(9, i); }
    int getPpmBal(int i) const;
    int getPpmBalNum(int i) const;

    // DspCorrelatorInstrument
    DspAudioGroup *dspAudioGroup() const override;
    void setupDsp() override = 0;
    bool isStereo() const override;
    void setMcDsp(McDsp *processor, int groupIndex) override;
    int detector() const override;
    void setSplDsp(SplDsp *processor, int firstInput) override;
    void setPpmDsp(PpmDsp *dsp) override;
    void setCorrelatorIndex(int index) override;

    bool isBoundToMcDsp() const { return m_mcDsp != nullptr; }
    bool isBoundToPpmDsp() const { return m_ppmDsp != nullptr; }

    EnumAttribute<MomentaryIntegrationTime> Detector;

protected:
    AudioGroup *audioGroup() const { return m_audioGroup; }

private:
    void clearBinding();

    AudioGroup *m_audioGroup;
    int m_mcGroupIndex = 0;
    McDsp *m_mcDsp = nullptr;
    int m_splChannelOffset = 0;
    SplDsp *m_splDsp = nullptr;
    PpmDsp *m_ppmDsp = nullptr;
    int m_stereoCorrelatorIndex = 0;
};

#endif // INSTRUMENT_SSAMCINSTRUMENT_H
