/*
 * Each double implements the processor-facing side of one instrument. It hands back its TestGroup
 * as the audio group and makes setupDsp do nothing. It answers the processor's queries from public
 * fields that a test sets beforehand, and stores any processor pointer, index or output the
 * processor calls back with in further public fields. A test fills in the settings, runs the
 * processor's setup, then reads the links.
 */
#ifndef TESTS_DSP_PROGRAMDOUBLES_H
#define TESTS_DSP_PROGRAMDOUBLES_H

// Test doubles of the instruments the loudness, multicorrelator, spectrum
// and vectorscope programs set up. Each records what it was handed.

#include "dsp/dspcorrelatorinstrument.h"
#include "dsp/dspdialnorminstrument.h"
#include "dsp/dsprtainstrument.h"
#include "dsp/dspsplsuminstrument.h"
#include "dsp/dspvectorscopeinstrument.h"
#include "testdoubles.h"

#include <QList>

#include <vector>


class TestDialnorm : public DspDialnormInstrument
{
public:
    TestDialnorm(TestGroup *group, QList<int> channels) : group(group), channels(channels) {}
    DspAudioGroup *dspAudioGroup() const override { return group; }
    void setupDsp() override {}
    // Whatever word the processor passes in, it is overwritten with 0x7FFFFF.
    void adjustLoudnessBallistik(int &word) override { word = 0x7FFFFF; }
    // A channel counts as selected only when it is in the list given to the constructor.
    bool isChannelSelected(int channel) const override { return channels.contains(channel); }
    void setLeqDialnorm(SplDsp *dsp, int index, OutputData *data) override
    {
        processor = dsp;
        groupIndex = index;
        output = data;
    }

    TestGroup *group;
    QList<int> channels;
    SplDsp *processor = nullptr;
    // The -1 and nullptr defaults show that setLeqDialnorm has not been called yet.
    int groupIndex = -1;
    OutputData *output = nullptr;
};

class TestSplSum : public DspSplSumInstrument
{
public:
    explicit TestSplSum(TestGroup *group) : group(group) {}
    DspAudioGroup *dspAudioGroup() const override { return group; }
    void setupDsp() override {}
    // Outputs are appended in call order, and an output passed twice is kept twice.
    void addSplOutputData(OutputData *output) override { outputs.append(output); }

    TestGroup *group;
    QList<OutputData *> outputs;
};

class TestCorrelator : public DspCorrelatorInstrument
{
public:
    explicit TestCorrelator(TestGroup *group) : group(group) {}
    DspAudioGroup *dspAudioGroup() const override { return group; }
    void setupDsp() override {}
    void setPpmDsp(PpmDsp *dsp) override { ppm = dsp; }
    // The answer is forwarded to the group, so the group pointer must not be null when the
    // processor asks.
    bool isStereo() const override { return group->isStereo(); }
    void setMcDsp(McDsp *processor, int index) override
    {
        mc = processor;
        mcIndex = index;
    }
    int detector() const override { return detectorSetting; }
    void setSplDsp(SplDsp *processor, int input) override
    {
        spl = processor;
        firstInput = input;
    }

    TestGroup *group;
    int detectorSetting = 5; // 1000 ms
    PpmDsp *ppm = nullptr;
    McDsp *mc = nullptr;
    // mcIndex and firstInput stay at -1 until the matching setter is called.
    int mcIndex = -1;
    SplDsp *spl = nullptr;
    int firstInput = -1;
};

class TestVectorscope : public DspVectorscopeInstrument
{
public:
    explicit TestVectorscope(TestGroup *group) : group(group) {}
    DspAudioGroup *dspAudioGroup() const override { return group; }
    void setupDsp() override {}
    int channelMode() const override { return mode; }
    int agc() const override { return agcSetting; }
    // The selected channels default to the first two.
    std::vector<int> selectedChannels() const override { return channels; }
    void setVscDsp(VscDsp *processor) override { vsc = processor; }
    void setTraceIndex(int index) override { trace = index; }

    TestGroup *group;
    int mode = 0;
    int agcSetting = 0;
    std::vector<int> channels{0, 1};
    VscDsp *vsc = nullptr;
    // The trace starts at 2 rather than -1, so it only shows that setTraceIndex ran when the
    // processor passes some other value.
    int trace = 2;
};

class TestRta : public DspRtaInstrument
{
public:
    explicit TestRta(TestGroup *group) : group(group) {}
    DspAudioGroup *dspAudioGroup() const override { return group; }
    void setupDsp() override {}
    int range() const override { return rangeSetting; }
    int filter() const override { return filterSetting; }
    bool highpassFilter() const override { return highpass; }
    int ballistics() const override { return ballisticsSetting; }
    int weightingFilter() const override { return weighting; }
    float referenceLevel() const override { return reference; }
    QString getResolutionName() const override { return resolution; }
    unsigned channelBitmask() const override { return bitmask; }
    void setRtaDsp(RtaDsp *processor) override { rta = processor; }
    void addOutputData(OutputData *output) override { outputs.append(output); }

    TestGroup *group;
    int rangeSetting = 1;
    int filterSetting = 0;
    bool highpass = false;
    int ballisticsSetting = 1;
    int weighting = 0;
    float reference = 0.0f;
    QString resolution = "Rta3dB";
    // Bits 0 and 1 select the first two inputs, so with this mask the downmix gives each of them
    // 0x16A09E.
    unsigned bitmask = 0x3;
    RtaDsp *rta = nullptr;
    QList<OutputData *> outputs;
};

#endif
