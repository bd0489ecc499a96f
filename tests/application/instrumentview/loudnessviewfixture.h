#ifndef TESTS_APPLICATION_INSTRUMENTVIEW_LOUDNESSVIEWFIXTURE_H
#define TESTS_APPLICATION_INSTRUMENTVIEW_LOUDNESSVIEWFIXTURE_H

#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/dspvalueformat.h"

#include <memory>
#include <vector>

// A loudness output whose words the test sets: the bar word a position
// along the scale (8388607 the full length), the number word a level.
class SetLoudnessOutput : public OutputData
{
public:
    int getData() override { return m_bar; }
    int getDataNum() override { return m_word; }
    int m_bar = 0;
    int m_word = 0;
};

// A stereo EBU group whose seven loudness outputs the test feeds, with the
// groups' answers installed while it lives.
class LoudnessTestGroup
{
public:
    LoudnessTestGroup()
    {
        initAllDefines();
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        BarBlockGeometryFactory::install(&barInstrumentDimensions);
        group = std::make_unique<AudioGroup>();
        group->DomainIndices = {0, 1};
        group->UserChannelLabels = QStringList{"Left", "Right"};
        group->setLoudnessType(new EbuLoudnessType(group.get()));
    }
    ~LoudnessTestGroup()
    {
        group->m_loudnessOutputData.clear();
        dspControllerInstance().startConfig();
        group.reset();
        BarBlockGeometryFactory::install(nullptr);
        InstrumentGroupQueries::install(nullptr);
    }

    // The group's outputs, every one without signal.
    void feed()
    {
        group->m_loudnessOutputData.clear();
        outputs.clear();
        for (int i = 0; i < LoudnessInstrument::OutputCount; ++i) {
            outputs.push_back(new SetLoudnessOutput);
            group->m_loudnessOutputData.push_back(outputs.back());
        }
    }
    void set(int index, float db)
    {
        const LoudnessType *type = group->getLoudnessType();
        const MeterScale *scale = meterScaleManagerInstance.getScale(type ? type->ScaleName.getValue() : QString());
        // dbToPosition counts from the full-scale end.
        const int lit = scale ? 1000 - scale->dbToPosition(db, 1000) : 0;
        outputs[size_t(index)]->m_bar = int(int64_t(dspFullScale) * lit / 1000);
        outputs[size_t(index)]->m_word = dbToDspWord(db);
    }

    std::unique_ptr<AudioGroup> group;
    // Owned by the processor controller, as every output data.
    std::vector<SetLoudnessOutput *> outputs;
};

class LoudnessViewFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_loudness = std::make_unique<LoudnessTestGroup>();
        m_group = m_loudness->group.get();
    }
    void TearDown() override
    {
        m_loudness.reset();
        ViewFixture::TearDown();
    }

    void feed() { m_loudness->feed(); }
    void set(int index, float db) { m_loudness->set(index, db); }

    std::unique_ptr<LoudnessTestGroup> m_loudness;
    AudioGroup *m_group = nullptr;
};

#endif // TESTS_APPLICATION_INSTRUMENTVIEW_LOUDNESSVIEWFIXTURE_H
