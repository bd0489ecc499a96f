#ifndef TESTS_APPLICATION_INSTRUMENTVIEW_LRAVIEWFIXTURE_H
#define TESTS_APPLICATION_INSTRUMENTVIEW_LRAVIEWFIXTURE_H

#include "loudnessviewfixture.h"

#include "config/meterscalemanager.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "instrument/lrainstrument.h"

#include <gtest/gtest.h>

#include <memory>

// A range output that reads what the test sets.
class SetRangeOutput : public LraOutputData
{
public:
    SetRangeOutput() : LraOutputData(nullptr, nullptr) {}
    float getValue() override { return m_range; }
    const char *getValueText() override { return formatRange(m_range); }
    float m_range = 0.0f;
};

// An integrated output that reads the level the test sets.
class SetIntegratedOutput : public IntegratedOutputData
{
public:
    explicit SetIntegratedOutput(DspLoudnessType *type) : IntegratedOutputData(nullptr, nullptr, type) {}
    int getData() override { return 0; }
    int getDataNum() override { return dbToDspWord(m_db); }
    float getIntegrated() override { return m_db; }
    float m_db = 0.0f;
};

// The loudness group with a range and an integrated output the test sets,
// the range scales of the registry, and a range instrument set up on them.
class LraGroup
{
public:
    explicit LraGroup(LoudnessTestGroup &loudness) : m_loudness(loudness)
    {
        addRangeScales();
        loudness.feed();
        range = new SetRangeOutput;
        integrated = new SetIntegratedOutput(loudness.group->dspLoudnessType());
        loudness.group->m_loudnessOutputData[LoudnessInstrument::LraOutput] = range;
        loudness.group->m_loudnessOutputData[LoudnessInstrument::IntegratedOutput] = integrated;
        instrument = std::make_unique<LraInstrument>(loudness.group.get());
        setUp();
    }

    // The instrument's set-up after a change of mode or range.
    void setUp()
    {
        testing::internal::CaptureStdout();
        instrument->setupDsp();
        testing::internal::GetCapturedStdout();
    }

    // The range scales as the registry builds them in.
    static void addRangeScales()
    {
        static const bool added = [] {
            const struct
            {
                const char *name;
                int minimum;
                int maximum;
                int step;
            } scales[] = {{"LRA10ABS", 0, 11, 2}, {"LRA10", -5, 5, 2}, {"LRA30ABS", 0, 31, 5}, {"LRA30", -16, 16, 5}};
            for (const auto &scale : scales) {
                const QString name = QLatin1String(scale.name);
                if (meterScaleManagerInstance.getScale(name)->getName() != name)
                    meterScaleManagerInstance.addLinearScale(name, scale.minimum, scale.maximum, scale.step);
            }
            return true;
        }();
        (void)added;
    }

    LoudnessTestGroup &m_loudness;
    // Owned by the processor controller.
    SetRangeOutput *range = nullptr;
    SetIntegratedOutput *integrated = nullptr;
    std::unique_ptr<LraInstrument> instrument;
};

#endif // TESTS_APPLICATION_INSTRUMENTVIEW_LRAVIEWFIXTURE_H
