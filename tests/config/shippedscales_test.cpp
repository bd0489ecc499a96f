#include "scalefixture.h"

#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "datamodel/messagecapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace {

const std::string shippedFolder = std::string(TEST_SOURCE_DIR) + "/device/app/scale";

// Every scale the program asks for by name, with the level of its reference
// mark and the label there, as the standard it follows fixes them (the
// sources are listed in docs/scales.md).
const struct
{
    const char *name;
    MeterScaleDomain domain;
    float reference;
    const char *label;
} shippedScales[] = {
    {"Dig60", MeterScaleDomainDigital, 0.0f, "0"},           // digital full scale
    {"Din5", MeterScaleDomainAnalog, 0.0f, "0"},             // IEC 60268-10 type I (DIN): 0 dB = +6 dBu
    {"Nordic", MeterScaleDomainAnalog, 0.0f, "TEST"},        // IEC 60268-10 type I (Nordic): TEST = 0 dBu
    {"British2a", MeterScaleDomainAnalog, 0.0f, "4"},        // IEC 60268-10 type IIa: mark 4 = 0 dBu
    {"British2aMC", MeterScaleDomainAnalog, 0.0f, "4"},
    {"qBritish2a", MeterScaleDomainDigital, -18.0f, "4"},    // alignment level -18 dBFS (EBU R68)
    {"qBritish2aMC", MeterScaleDomainDigital, -18.0f, "4"},
    {"British2b", MeterScaleDomainAnalog, 0.0f, "TEST"},     // IEC 60268-10 type IIb: TEST = 0 dBu
    {"British2bMC", MeterScaleDomainAnalog, 0.0f, "TEST"},
    {"qBritish2b", MeterScaleDomainDigital, -18.0f, "TEST"},
    {"qBritish2bMC", MeterScaleDomainDigital, -18.0f, "TEST"},
    {"Vu", MeterScaleDomainAnalog, 0.0f, "0"},               // IEC 60268-17: 0 VU = +4 dBu
    {"VuDig", MeterScaleDomainDigital, -18.0f, "0"},
    {"Spl", MeterScaleDomainSpl, -21.0f, "78"},              // 78 dB SPL at -21 dBFS
    {"ItuBS1771", MeterScaleDomainDigital, 0.0f, "0"},       // ITU-R BS.1771: 0 LU = target
    {"ATSC0", MeterScaleDomainDigital, 0.0f, "0"},           // ATSC A/85: 0 LU = -24 LKFS
    {"Ebu9", MeterScaleDomainDigital, 0.0f, "0"},            // EBU Tech 3341: 0 LU = -23 LUFS
    {"Ebu9abs", MeterScaleDomainDigital, -23.0f, "-23"},
    {"Ebu18", MeterScaleDomainDigital, 0.0f, "0"},
    {"Ebu18abs", MeterScaleDomainDigital, -23.0f, "-23"},
    {"Ebu3", MeterScaleDomainDigital, 0.0f, "0"},
    {"GRM", MeterScaleDomainGrm, 0.0f, "0"},
    {"StereoCorrelator", MeterScaleDomainCorrelator, 0.0f, "0"},
    {"StereoCorrelatorSmall", MeterScaleDomainCorrelator, 0.0f, "0"},
    {"StereoCorrelatorVerySmall", MeterScaleDomainCorrelator, 0.0f, ""},
    {"Rta3dB", MeterScaleDomainRta, 0.0f, "0"},
    {"Rta6dB", MeterScaleDomainRta, 0.0f, "0"},
    {"Rta9dB", MeterScaleDomainRta, 0.0f, "0"},
};

class ShippedScalesTest : public ScaleFixture
{
protected:
    void SetUp() override
    {
        ScaleFixture::SetUp();
        for (const auto &entry : std::filesystem::directory_iterator(shippedFolder))
            std::filesystem::copy_file(entry.path(), appPath("scale/") + entry.path().filename().string());
    }
};

// Each file loads without a message, and its reference mark lies where its
// standard puts it.
TEST_F(ShippedScalesTest, EveryFileLoadsWithItsReferenceMark)
{
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(shippedFolder)) {
        EXPECT_EQ(entry.path().extension(), ".ska") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, int(std::size(shippedScales)));
    for (const auto &shipped : shippedScales) {
        MessageCapture capture;
        testing::internal::CaptureStdout();
        MeterScale scale;
        ASSERT_TRUE(scale.loadFile(QString::fromLatin1(shipped.name) + ".ska")) << shipped.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << shipped.name;
        EXPECT_TRUE(capture.lines().isEmpty()) << shipped.name << capture.lines().join("\n").toStdString();
        EXPECT_EQ(scale.getDomain(), shipped.domain) << shipped.name;
        EXPECT_EQ(scale.getReferenceLevel(), shipped.reference) << shipped.name;
        int references = 0;
        for (const ScaleSegment &segment : scale.getSegments()) {
            if (segment.reference) {
                ++references;
                EXPECT_STREQ(segment.label, shipped.label) << shipped.name;
            }
        }
        EXPECT_EQ(references, 1) << shipped.name;
        // Rising levels and positions from the low end to full scale.
        ASSERT_GE(scale.getCount(), 2) << shipped.name;
        EXPECT_EQ(scale.getSegments().front().position, 0.0f) << shipped.name;
        EXPECT_EQ(scale.getSegments().back().position, 1000.0f) << shipped.name;
        for (int i = 1; i < scale.getCount(); ++i) {
            EXPECT_GT(scale.getSegments()[i].level, scale.getSegments()[i - 1].level) << shipped.name << i;
            EXPECT_GT(scale.getSegments()[i].position, scale.getSegments()[i - 1].position) << shipped.name << i;
        }
    }
}

TEST_F(ShippedScalesTest, StandardsNumbers)
{
    MeterScale vu;
    ASSERT_TRUE(vu.loadFile("Vu.ska"));
    // A VU needle moves with the voltage: 0 VU at 10^(-3/20) of the way to +3.
    EXPECT_EQ(vu.dbToPosition(0.0f, 1000), 1000 - 708);
    EXPECT_EQ(vu.getIntegrationTimes(), std::vector<int>{IntegrationTime300});
    MeterScale din;
    ASSERT_TRUE(din.loadFile("Din5.ska"));
    EXPECT_EQ(din.getFallbackTime(), 1500); // 20 dB in 1.5 s
    EXPECT_EQ(din.getFallbackUpperLevel() - din.getFallbackLowerLevel(), 20.0f);
    // EBU Tech 3205 (type IIb): the permitted maximum, 9 dB above TEST, is
    // marked; on the digital files TEST is -18 dBFS.
    for (const auto &[name, level] : {std::pair<const char *, float>{"British2b", 9.0f}, {"British2bMC", 9.0f},
                                      {"qBritish2b", -9.0f}, {"qBritish2bMC", -9.0f}}) {
        MeterScale typeIIb;
        ASSERT_TRUE(typeIIb.loadFile(QString::fromLatin1(name) + ".ska"));
        const auto &segments = typeIIb.getSegments();
        const auto mark = std::find_if(segments.begin(), segments.end(),
                                       [level = level](const ScaleSegment &s) { return s.level == level; });
        ASSERT_NE(mark, segments.end()) << name;
        EXPECT_TRUE(mark->tick1 && mark->marker) << name;
    }
    MeterScale ebu;
    ASSERT_TRUE(ebu.loadFile("Ebu9.ska"));
    EXPECT_EQ(ebu.getSegments().front().level, -18.0f); // EBU +9 scale: -18 to +9 LU
    EXPECT_EQ(ebu.getSegments().back().level, 9.0f);
    MeterScale ebu18abs;
    ASSERT_TRUE(ebu18abs.loadFile("Ebu18abs.ska"));
    EXPECT_TRUE(ebu18abs.isScaleAbsolute());
    EXPECT_EQ(ebu18abs.getSegments().front().level, -59.0f); // EBU +18 scale: -59 to -5 LUFS
    EXPECT_EQ(ebu18abs.getSegments().back().level, -5.0f);
}

// Position per mille of a level on the scale, between its breakpoints.
double positionOf(const MeterScale &scale, double level)
{
    const std::vector<ScaleSegment> &points = scale.getSegments();
    for (size_t k = 1; k < points.size(); ++k) {
        const ScaleSegment &a = points[k - 1];
        const ScaleSegment &b = points[k];
        if (level <= b.level)
            return a.position + double(b.position - a.position) * (level - a.level) / (b.level - a.level);
    }
    return points.back().position;
}

// The processors move a falling bar by the same distance every frame, so a
// meter falls evenly in dB, as its standard has it, only where its scale is
// laid out evenly in dB: every dB of the fall range takes as much of the bar
// (within 5 %, the rounding of the positions to per mille).
TEST_F(ShippedScalesTest, EveryMeterFallsEvenlyInDb)
{
    int falling = 0;
    for (const auto &shipped : shippedScales) {
        MeterScale scale;
        ASSERT_TRUE(scale.loadFile(QString::fromLatin1(shipped.name) + ".ska")) << shipped.name;
        if (scale.getFallbackUpperLevel() == scale.getFallbackLowerLevel())
            continue;
        ++falling;
        ASSERT_NE(scale.getFallbackUpperWord(), -1) << shipped.name << ": the fall starts at a breakpoint";
        ASSERT_NE(scale.getFallbackLowerWord(), -1) << shipped.name << ": the fall ends at a breakpoint";
        double least = 1000.0;
        double most = 0.0;
        for (double level = scale.getFallbackLowerLevel(); level < scale.getFallbackUpperLevel(); level += 1.0) {
            const double perDb = positionOf(scale, level + 1.0) - positionOf(scale, level);
            least = std::min(least, perDb);
            most = std::max(most, perDb);
        }
        EXPECT_LE(most, least * 1.05) << shipped.name << ": " << least << " to " << most << " per mille a dB";
    }
    EXPECT_EQ(falling, 11) << "every PPM scale falls back";
}

// Every name the program asks for is registered, the loudness menus find
// the scales of each standard, and no loudness scale is offered as a bar
// scale.
TEST_F(ShippedScalesTest, TheRegistryHoldsEveryNameTheProgramAsksFor)
{
    MeterScaleManager manager;
    MessageCapture capture;
    manager.loadScales();
    EXPECT_EQ(capture.lines().last(), QString("%1 scales loaded").arg(std::size(shippedScales) + 8));
    for (const auto &shipped : shippedScales)
        EXPECT_EQ(manager.getScale(shipped.name)->getName(), shipped.name);
    EXPECT_EQ(manager.getScaleNamesForLoudness("EBU"), QStringList({"Ebu9", "Ebu9abs", "Ebu18", "Ebu18abs", "Ebu3"}));
    EXPECT_EQ(manager.getScaleNamesForLoudness("ITU_BS_1771"), QStringList({"ItuBS1771"}));
    EXPECT_EQ(manager.getScaleNamesForLoudness("ATSC"), QStringList({"ATSC0"}));
    EXPECT_EQ(manager.getScaleNamesForLoudness("ARIB"), QStringList({"ATSC0"}));
    EXPECT_EQ(manager.getScaleNamesForLoudness("Custom").size(), 7);
    EXPECT_EQ(manager.getScaleNamesForDomain(MeterScaleDomainDigital),
              QStringList({"Dig60", "qBritish2a", "qBritish2aMC", "qBritish2b", "qBritish2bMC"}));
    EXPECT_EQ(manager.getScaleNamesForDomain(MeterScaleDomainAnalog),
              QStringList({"Din5", "Nordic", "British2a", "British2aMC", "British2b", "British2bMC"}));
}

} // namespace
