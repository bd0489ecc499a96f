#ifndef TESTS_INSTRUMENT_LOUDNESSFIXTURE_H
#define TESTS_INSTRUMENT_LOUDNESSFIXTURE_H

#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsploudnesstype.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/maxoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "fedoutputdata.h"
#include "instrumentworld.h"

#include <gtest/gtest.h>

#include <memory>

// What the loudness outputs ask of their loudness type: EBU's gates, no
// offsets.
class PlainDspLoudnessType : public DspLoudnessType
{
public:
    DspAudioGroup *dspAudioGroup() const override { return nullptr; }
    int shortWeightingTime() const override { return 3; }
    QList<float> channelWeightings() const override { return {0.0f, 0.0f}; }
    float channelWeightingOffset() const override { return 0.0f; }
    float levelOffset() const override { return 0.0f; }
    float alignmentOffset() const override { return 0.0f; }
    float numericOffset() const override { return 0.0f; }
    float analogCorrectionFactor() const override { return 1.0f; }
    float silenceGate() const override { return -70.0f; }
    float relativeGate() const override { return -10.0f; }
    int integrationFrameStep() const override { return 1; }
    bool isSplLoudnessType() const override { return false; }
    QString scaleName() const override { return QString(); }
    int weightingFilter() const override { return 4; }
    int momentaryIntegrationTime() const override { return 0; }
    void calculateBallistik(DspInstrument *, int &, int &, int &, int &) const override {}
};

// Loudness instruments on groups of the instrument world, with a group's
// seven loudness outputs made by the test: fed momentary words, the real
// short-term, integrated, range and maximum classes. Like every output
// data they belong to the processor controller.
class LoudnessFixture : public ::testing::Test
{
protected:
    // The controller owns every output data and frees them here.
    void TearDown() override { dspControllerInstance().startConfig(); }

    GroupRecord *addGroup(const QString &loudness = "EBU")
    {
        GroupRecord *record = world.addGroup();
        if (!loudness.isEmpty()) {
            types.emplace_back(createLoudnessType(loudness, nullptr));
            record->loudnessType = types.back().get();
            record->splLoudnessType = loudness == "SPL";
        }
        return record;
    }

    static AudioGroup *audio(GroupRecord *record) { return InstrumentWorld::audioGroup(record); }

    // The full output set; `withRange` false leaves the range position
    // empty, as when no instrument of the group needs it.
    void makeOutputs(GroupRecord *record, bool withRange = true)
    {
        momentary = new FedOutputData;
        shortTerm = new ShortOutputData({}, nullptr, &dspType);
        integrated = new IntegratedOutputData(nullptr, nullptr, &dspType);
        OutputData *range = withRange ? static_cast<OutputData *>(new LraOutputData(shortTerm, &dspType))
                                      : new EmptyOutputData;
        for (OutputData *output : {static_cast<OutputData *>(momentary), static_cast<OutputData *>(shortTerm),
                                   static_cast<OutputData *>(integrated), range})
            keep(record, output);
        for (int i = 0; i < 3; ++i) {
            maxima[i] = new MaxOutputData(momentary);
            keep(record, maxima[i]);
        }
    }

    static void keep(GroupRecord *record, OutputData *output) { record->loudnessOutputs.push_back(output); }

    InstrumentWorld world;
    PlainDspLoudnessType dspType;
    std::vector<std::unique_ptr<LoudnessType>> types;
    FedOutputData *momentary = nullptr;
    ShortOutputData *shortTerm = nullptr;
    IntegratedOutputData *integrated = nullptr;
    MaxOutputData *maxima[3] = {};
};

#endif // TESTS_INSTRUMENT_LOUDNESSFIXTURE_H
