#ifndef DSP_PPMDSP_H
#define DSP_PPMDSP_H

#include "dsp/dsp.h"
#include "platform/boardinterface/dspwords.h"

#include <QList>

class DspAudioGroup;
class DspInstrument;
class DspOutputData;
class DspProgramMeterInstrument;
class OutputData;

// The programme-meter processor ("BASISA.PBL" on core 0): programme levels
// with their ballistics, sample and true-peak levels, input high-pass
// filters and gains, stereo spot correlators, sum and difference channels,
// the monitoring downmix, the AES3 moving bits and the LTC reader. It keeps
// the parameter blocks the image expects and sends them when it is
// configured; while Demo is on its rows come from PpmDspSimulation.
class PpmDsp : public Dsp
{
public:
    static constexpr int RowCount = 12;
    static constexpr int ParameterWords = DspWords::PpmParameterWords;
    static constexpr int CorrelatorWords = 21;
    static constexpr int SumDiffWords = 25;
    static constexpr int InputCount = DspWords::Inputs;
    static constexpr int ChannelCount = DspWords::Channels;
    static constexpr int DownmixWords = 20;
    static constexpr int MaxCorrelators = 8;
    static constexpr int MaxSumDiffGroups = 4;

    // One entry of the ballistics table: the two words of a ballistics pair
    // and the corrections in dB the programme meter applies for analogue
    // and for digital groups.
    struct Ballistics
    {
        float first;
        float second;
        float analogCorrection;
        float digitalCorrection;
    };

    PpmDsp(int chip, int core);
    ~PpmDsp() override;

    int getData(int row, int index) override;
    void writeConfig() override;
    void recalcSamplerateConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    void setupRouting() override;
    const char *getClassName() const override { return "PpmDsp"; }
    void update() override;

    bool isProgramMeterPossible(int channels) const;
    // False after a warning when the group's channels do not fit.
    bool setupAudioGroup(DspAudioGroup *group);
    bool setupProgramMeter(DspProgramMeterInstrument *instrument);
    bool setupStereoCorrelator(DspInstrument *instrument);
    void setupAesEbuStatus(DspInstrument *instrument);
    void setGain(bool on, float gainDb, const QList<OutputData *> &outputs);
    void setupDownmix(DspAudioGroup *group, float gain1Db, float gain2Db);
    void writeDownmix();

    static Ballistics getPpmBalData(int integrationTime);

    void setupInputHighpassFilter(int dcFilter, int input);
    void setupScale(int scaleIndex, int channel);
    void setupIntegrationTime(int index, int channel);
    int getIntegrationTimeIndex(int time) const { return m_integrationTimes.indexOf(time); }
    // The next free sum/difference group (four words), or null.
    int *addSdMixGroup();
    int addStereoCorrelator(int first, int second);
    void setupPpmCorr();
    void calcInputHighpassFilter();
    void setupBallistik();
    void setupPeakhold() {}

    const int *parameters() const { return m_parameters; }
    const int *correlatorBlock() const { return m_correlator; }
    const int *sumDiffBlock() const { return m_sumDiff; }
    const int *gains() const { return m_gains; }
    const int *downmix() const { return m_downmix; }
    const int *truePeakCorrections() const { return m_tpCorrection; }
    const QList<int> &integrationTimes() const { return m_integrationTimes; }
    const QList<DspOutputData *> &outputData() const { return m_outputData; }

private:
    bool setupSumDiff(DspProgramMeterInstrument *instrument, DspAudioGroup *group, int scaleIndex,
                      int intIndex);
    void setTruePeakCorrection(DspAudioGroup *group, int groupChannel, int input);
    // The test presets' switches of setGain; true when one took the call.
    bool testPresetGain(bool on, const QList<OutputData *> &outputs);

    int m_parameters[ParameterWords] = {};
    int m_correlator[CorrelatorWords] = {};
    int m_sumDiff[SumDiffWords] = {};
    int m_gains[InputCount];
    int m_downmix[DownmixWords] = {};
    int m_tpCorrection[InputCount];
    QList<int> m_integrationTimes;
    QList<int> m_correlatorFirst;
    QList<int> m_correlatorSecond;
    QList<DspOutputData *> m_outputData;
};

#endif
