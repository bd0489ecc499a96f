#ifndef DSP_SPLDSP_H
#define DSP_SPLDSP_H

#include "dsp/dsp.h"
#include "dsp/weightingfilters.h"
#include "platform/boardinterface/dspwords.h"

#include <QList>

#include <initializer_list>
#include <vector>

class DspAudioGroup;
class DspCorrelatorInstrument;
class DspDialnormInstrument;
class DspInstrument;
class DspLoudnessType;
class DspMeterScale;
class DspProgramMeterInstrument;
class DspSplSumInstrument;
class OutputData;
class SplOutputData;

// The loudness and SPL program ("BASISB.PBL") on core 1 beside the
// programme meter: sound pressure and loudness levels per input with
// selectable weighting filters, RMS averaging and ballistics, momentary
// sliding windows, loudness sums of whole groups, SPL sums, Leq/dialnorm
// integrators, the surround-analyser levels and the over indications.
//
// SPL channels 0..15 are the processor's inputs, 16..31 internal channels
// (sums) shared with the programme meter. The parameter blocks are filled
// by the set-ups and sent by writeConfig; the coefficient words come from
// SplCoefficients and WeightingFilters.
class SplDsp : public Dsp
{
public:
    enum Row {
        SplKeepalive, SplProfileDsp, SplRxData1, SplRxSpl, SplRxSplNum, SplRxSplOver,
        SplRxSplOverTruePeak, SplRxSsaScale, SplRxSsaNum, SplRxSsaLinBin, SplRxItuSplBinRadar,
        SplRxEbuSamples
    };
    enum Command {
        OverCommand = DspWords::SplOver,
        ParameterCommand = DspWords::SplParameters,
        MonoSumCommand = DspWords::SplMonoSums,
        Surround2StereoCommand = DspWords::SplSurroundToStereo,
        LeqDialnormCommand = DspWords::SplLeqGroups,
        LeqDialnormControlCommand = DspWords::SplLeqControl,
        LoudnessSumCommand = DspWords::SplLoudnessSums,
        MomentaryWindowCommand = DspWords::SplMomentaryWindows,
        AdcCorrectionCommand = DspWords::SplAdcCorrection
    };
    enum {
        Inputs = DspWords::Inputs,
        SplChannels = DspWords::Channels,
        ScaleChannels = 40,
        OverWords = DspWords::SplOverWords,
        ParameterWords = DspWords::SplParameterWords,
        MonoSumWords = DspWords::SplMonoSumWords,
        MaxMonoSumGroups = 20,
        LeqDialnormWords = DspWords::SplLeqGroupWords,
        MaxLeqDialnormGroups = 10,
        LoudnessSumWords = DspWords::SplLoudnessSumWords,
        MaxLoudnessSums = 8,
        MomentaryWindowWords = DspWords::SplMomentaryWindowWords,
        AdcCorrectionWords = DspWords::SplAdcCorrectionWords
    };

    SplDsp(int chip, int core);
    ~SplDsp() override;

    int getData(int row, int index) override;
    void writeConfig() override;
    void recalcSamplerateConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    const char *getClassName() const override;
    void update() override;

    // The set-ups the controller runs for a group and its instruments. Each
    // returns false when it set up nothing or not all (the reason is
    // printed); a group must have been set up here before its instruments.
    bool setupAudioGroup(DspAudioGroup *group);
    bool setupProgramMeter(DspProgramMeterInstrument *instrument);
    bool setupDialnorm(DspDialnormInstrument *instrument);
    bool setupSplSum(DspSplSumInstrument *instrument);
    // The group's loudness output set with its loudness sum, made once per
    // group by whichever loudness instrument comes first.
    bool setupLoudnessSum(DspInstrument *instrument);
    bool setupLra(DspInstrument *instrument);
    bool setupLoudnessNumeric(DspInstrument *instrument);
    bool setupRadar(DspInstrument *instrument);
    bool setupSsaMc(DspCorrelatorInstrument *instrument);

    // The ballistics pairs and momentary windows of every SPL output, from
    // their loudness types and groups.
    void setupBallistik();

    // Parameter-block fields of one channel; each is ORed in once. A channel
    // outside the field is refused with a warning.
    void setupWeightingFilter(int index, int input);
    void setupScale(int index, int channel);
    void setupRmsTcSpl(int code, int input);
    void setupRmsTcSsa(int code, int input);
    // The ballistics pair of an SPL channel (p1, p2) and the second pair of
    // an input (p3, p4).
    void setChannelBallistik(int channel, int p1, int p2);
    void setInputBallistik(int input, int p3, int p4);
    // The momentary window of an input, from its length in milliseconds.
    void setMomentaryWindow(int input, int milliseconds);
    // The true-peak over threshold of an input, in the over block.
    void setTruepeakOverThreshold(int input, int threshold);

    // The time-constant code of a MomentaryIntegrationTime value.
    static int getRmsTcIndex(int momentaryIntegrationTime);
    // Position of a WeightingFilter value in the filter list (-1: absent),
    // and the position after appending it when new: -1 when the four
    // positions the 2-bit field can name are taken.
    int getWeightingFilterIndex(int filter) const;
    int addWeightingFilter(int filter);
    // The scale's index in the scale-name list, appended when new; -1 after
    // a warning naming `operation` when the four scale tables are taken.
    int findOrAddScale(const QString &name, const char *operation);

    // Mono-sum and Leq/dialnorm groups of n channels: their n + 3 words, or
    // null when the block is full. A mono-sum group counts even when its
    // words no longer fit.
    int *addSurround2MonoGroup(int channels);
    int *addLeqDianormGroup(int channels);
    int leqDialnormGroupCount() const { return m_leqDialnorm[0]; }
    int monoSumGroupCount() const { return m_monoSum[0]; }
    // One loudness-sum entry: the momentary and the second internal channel
    // and the short-term window in 50 ms steps. False when all eight are
    // taken.
    bool addLoudnessSum(int momentaryChannel, int secondChannel, int shortWeightingTime);
    int loudnessSumCount() const { return m_loudnessSumCount; }

    // Room for one more of a kind, given the next free internal channel.
    bool isDialnormPossible() const;
    bool isSplSumPossible(int nextInternalChannel) const;
    bool isLoudnessSumPossible(int nextInternalChannel) const;
    bool isLoudnessNumericPossible(int nextInternalChannel) const;

    // A dialnorm key's control word for its group: sent with the words of
    // every group; a reset request (bit 8) goes out once.
    void updateLeqDialnormSettings(int groupIndex, int control);
    // A new Leq/dialnorm group's control word: enabled, reset.
    void setLeqDialnormControl(int groupIndex, int control);

    void runOverNull();
    void runItu();
    void writeWeightingFilters();
    void calcItuFilter();
    void calcRmsAvgFilter();
    void writeAdcCorrection();

    const int *overBlock() const { return m_over; }
    const int *parameterBlock() const { return m_parameters; }
    const int *monoSumBlock() const { return m_monoSum; }
    const int *leqDialnormBlock() const { return m_leqDialnorm; }
    const int *leqDialnormControl() const { return m_leqDialnormControl; }
    const int *loudnessSumBlock() const { return m_loudnessSums; }
    const int *momentaryWindowBlock() const { return m_momentaryWindows; }
    const WeightingFilters::KWeightingBlock &ituFilter() const { return m_ituFilter; }
    const std::vector<int> &weightingFilters() const { return m_weightingFilters; }
    // Every SPL output made here (they get their ballistics in
    // setupBallistik), and the loudness outputs updated after each fetch.
    const QList<SplOutputData *> &outputData() const { return m_outputData; }
    const QList<OutputData *> &updateList() const { return m_updateList; }

private:
    bool isSetUpHere(DspAudioGroup *group, const char *operation) const;
    // Whether `count` more internal channels fit the SPL channels; the
    // warning names `operation` when not.
    bool hasInternalChannels(int count, const char *operation) const;
    bool setupGroupLoudness(DspInstrument *instrument, const char *operation);
    void buildLoudnessOutputSet(DspAudioGroup *group, SplOutputData *momentary,
                                DspLoudnessType *type, const DspMeterScale *scale);
    bool setupScaleOf(const QString &name, std::initializer_list<int> channels,
                      const char *operation);

    bool setField(int firstWord, int bits, int value, int channel, int channels,
                  const char *operation);
    int *addGroup(int *block, int limit, int maxGroups, int channels, int &used,
                  bool countWhenFull);

    int m_over[OverWords] = {};
    int m_parameters[ParameterWords] = {};
    int m_monoSum[MonoSumWords] = {};
    int m_monoSumUsed = 0;
    int m_leqDialnorm[LeqDialnormWords] = {};
    int m_leqDialnormUsed = 0;
    int m_leqDialnormControl[MaxLeqDialnormGroups] = {};
    int m_loudnessSums[LoudnessSumWords] = {};
    int m_loudnessSumCount = 0;
    int m_momentaryWindows[MomentaryWindowWords] = {};
    int m_adcCorrection[AdcCorrectionWords] = {};
    WeightingFilters::KWeightingBlock m_ituFilter{};
    std::vector<int> m_weightingFilters;
    QList<SplOutputData *> m_outputData;
    QList<OutputData *> m_updateList;
};

#endif
