#ifndef TESTS_CONFIG_LOUDNESSTYPE_LOUDNESSTYPEFIXTURE_H
#define TESTS_CONFIG_LOUDNESSTYPE_LOUDNESSTYPEFIXTURE_H

#include "tests/config/scalefixture.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/loudnesstypehost.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/meterscalemanager.h"

#include <QStringList>

#include <map>

// What the tests tell a loudness type about its group. The type only hands
// the group pointer back to the host, so a record's address serves as one.
struct TestGroup
{
    bool digital = false;
    float dbFor0dbfs = 24.0f;
    bool stereo = false;
    bool surround = false;
    bool single = false;
    QStringList labels;

    AudioGroup *group() { return reinterpret_cast<AudioGroup *>(this); }
};

class TestGroupHost : public LoudnessTypeHost
{
public:
    bool isDigital(const AudioGroup *g) const override { return record(g).digital; }
    float getDbFor0dbfs(const AudioGroup *g) const override { return record(g).dbFor0dbfs; }
    bool isStereo(const AudioGroup *g) const override { return record(g).stereo; }
    bool isSurround(const AudioGroup *g) const override { return record(g).surround; }
    bool isSingle(const AudioGroup *g) const override { return record(g).single; }
    QStringList getLogicalChannelLabels(const AudioGroup *g) const override { return record(g).labels; }

private:
    static const TestGroup &record(const AudioGroup *g) { return *reinterpret_cast<const TestGroup *>(g); }
};

// The scale folder holds loudness scales of each kind, loaded into the
// program's registry; the item lists exist and the group host is installed.
class LoudnessTypeFixture : public ScaleFixture
{
protected:
    void SetUp() override
    {
        ScaleFixture::SetUp();
        static const bool built = (initLoudnessTypeDefines(), initSplLoudnessTypeDefines(), true);
        (void)built;
        writeScale("Dig60.ska", ":-60,0\n:0,1000\n");
        writeScale("Spl.ska", "@Domain SPL\n@NumDisplayThresholdLow 35.5\n@NumDisplayThresholdHigh 99\n"
                              ":-70,0\n:0,1000\n");
        writeScale("SplZero.ska", "@Spl\n:-70,0\n:0,1000\n");
        writeScale("Ebu9.ska", "@CorrectionScaling\n@BarReferenz -18\n@NumDisplayThresholdLow -40\n"
                               "@NumDisplayThresholdHigh 20\n:-18,0\n:0,667,*\n:9,1000\n");
        writeScale("Ebu9abs.ska", "@ScaleAbsolute\n:-41,0\n:-23,667,*\n:-14,1000\n");
        writeScale("ItuBS1771.ska", "@BarReferenz -21\n:-21,0\n:0,700,*\n:9,1000\n");
        writeScale("ATSC0.ska", "@CorrectionScaling\n:-21,0\n:0,700,*\n:9,1000\n");
        meterScaleManagerInstance.loadScales();
        LoudnessTypeHost::install(&groups);
    }
    void TearDown() override
    {
        LoudnessTypeHost::install(nullptr);
        ScaleFixture::TearDown();
    }

    TestGroupHost groups;
    TestGroup group;
};

#endif // TESTS_CONFIG_LOUDNESSTYPE_LOUDNESSTYPEFIXTURE_H
