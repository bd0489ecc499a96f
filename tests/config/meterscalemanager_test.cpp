/*
 * Checks how MeterScaleManager builds its registry from the .ska files in the fixture's scale
 * folder and eight built-in LRA scales, and how lookups, display names and filtered name lists
 * then answer. ScaleFixture supplies writeScale and appPath. Each test writes its files before
 * calling loadScales, since every query reads what that call built. Output is checked through
 * MessageCapture or gtest's stdout capture. One test changes the global AppDebug setting and puts
 * it back.
 */
#include "scalefixture.h"

#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "datamodel/messagecapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class MeterScaleManagerTest : public ScaleFixture
{
protected:
    // Names in the order getScales gives them, which the ordering tests compare against.
    QStringList listNames() const
    {
        QStringList names;
        for (const MeterScale *scale : manager.getScales())
            names << scale->getName();
        return names;
    }

    MeterScaleManager manager;
};

// The eight built-in scale names; tests sort a copy because the expected list is in sorted order,
// not this one.
const QStringList builtInNames = {"LRA6ABS", "LRA6", "LRA10ABS", "LRA10", "LRA20ABS", "LRA20", "LRA30ABS", "LRA30"};

TEST_F(MeterScaleManagerTest, LoadsTheSkaFilesAndTheBuiltInScales)
{
    writeScale("Dig60.ska", "@ScaleName Digital\n@Order 1\n:-60,0\n:0,1000\n");
    // Only Dig60.ska counts here: with readme.txt and Loud.SKA left out, 1 file plus 8 built-ins
    // gives the "9 scales loaded" line.
    writeScale("readme.txt", "@ScaleName Text\n");
    writeScale("Loud.SKA", "@ScaleName Capitals\n");
    MessageCapture capture;
    manager.loadScales();
    EXPECT_EQ(capture.lines(), QStringList({"loading scales...", "9 scales loaded"}));
    QStringList expected = {"Dig60"};
    QStringList sortedBuiltIns = builtInNames;
    std::sort(sortedBuiltIns.begin(), sortedBuiltIns.end());
    // Dig60 has @Order 1 and so precedes every built-in scale.
    EXPECT_EQ(listNames(), expected + sortedBuiltIns);
    EXPECT_EQ(manager.getScale("Dig60")->getScaleName(), "Digital");
    EXPECT_EQ(manager.getScale("LRA20")->getCount(), 23);
    EXPECT_EQ(manager.getScale("LRA30ABS")->getSegments()[1].position, 32.0f);
}

TEST_F(MeterScaleManagerTest, UnknownNamesGetDig60)
{
    writeScale("Dig60.ska", ":-60,0\n:0,1000\n");
    writeScale("Din5.ska", "@Domain ANALOG\n");
    manager.loadScales();
    EXPECT_EQ(manager.getScale("Din5")->getName(), "Din5");
    // Lookup is case-sensitive: "din5" matches no scale and, like the empty name, gets the loaded
    // Dig60.
    EXPECT_EQ(manager.getScale("din5"), manager.getScale("Dig60"));
    EXPECT_EQ(manager.getScale(""), manager.getScale("Dig60"));
    // The loaded Dig60 is its own object, distinct from the static fallback.
    EXPECT_NE(manager.getScale("Dig60"), MeterScaleManager::fallbackScale());
}

// A list shows the name a scale file gives, and a name no scale has as it
// stands (not the display name of the scale a lookup would fall back to).
TEST_F(MeterScaleManagerTest, DisplayNamesAreTheFilesScaleNamesElseTheNameItself)
{
    writeScale("Dig60.ska", "@ScaleName Digital\n:-60,0\n:0,1000\n");
    writeScale("Din5.ska", "@Domain ANALOG\n");
    manager.loadScales();
    EXPECT_EQ(manager.getScaleDisplayName("Dig60"), "Digital");
    EXPECT_EQ(manager.getScaleDisplayName("Din5"), "Din5") << "a file without a ScaleName";
    EXPECT_EQ(manager.getScaleDisplayName("LRA20"), "LRA20") << "a built-in scale";
    EXPECT_EQ(manager.getScaleDisplayName("NoSuchScale"), "NoSuchScale");
}

// With no scale files every lookup still gets a scale: the built-in one.
TEST_F(MeterScaleManagerTest, NoScaleFilesGiveTheBuiltInFallback)
{
    testing::internal::CaptureStdout();
    manager.loadScales();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("No scale found application will crash :-(. Current path is: " + appPath("scale")),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("warning: MeterScaleManager::loadScales: no scale \"Dig60\""), std::string::npos);
    QStringList sortedBuiltIns = builtInNames;
    std::sort(sortedBuiltIns.begin(), sortedBuiltIns.end());
    EXPECT_EQ(listNames(), sortedBuiltIns);
    EXPECT_EQ(manager.getScales().size(), 8u);
    // Each name, whether a common scale name or not, resolves to the one static fallback object.
    for (const char *name : {"Dig60", "Din5", "Spl", "Ebu9", "Vu", "unknown"}) {
        const MeterScale *scale = manager.getScale(name);
        ASSERT_NE(scale, nullptr) << name;
        EXPECT_EQ(scale, MeterScaleManager::fallbackScale()) << name;
    }
    const MeterScale *fallback = MeterScaleManager::fallbackScale();
    EXPECT_EQ(fallback->getName(), "Dig60");
    EXPECT_EQ(fallback->getDomain(), MeterScaleDomainDigital);
    // Over a span of 100 the fallback puts 0 dB at position 0 and -60 dB at position 100.
    EXPECT_EQ(fallback->dbToPosition(0.0f, 100), 0);
    EXPECT_EQ(fallback->dbToPosition(-60.0f, 100), 100);
    EXPECT_EQ(fallback->getReferenceLevel(), 0.0f);
    // Before anything is loaded, too.
    MeterScaleManager empty;
    EXPECT_EQ(empty.getScale("Dig60"), fallback);
}

TEST_F(MeterScaleManagerTest, UnreadableFileIsReportedAndTheOthersLoad)
{
    writeScale("Dig60.ska", "");
    // A directory named like a scale file and an unreadable file both stay out: 9 is Dig60 plus
    // the eight built-ins.
    std::filesystem::create_directories(appPath("scale/Folder.ska"));
    writeScale("Locked.ska", "@ScaleName Locked\n");
    std::filesystem::permissions(appPath("scale/Locked.ska"), std::filesystem::perms::none);
    // If the locked file can still be opened, the load cannot fail on it, so the test is skipped.
    if (std::FILE *probe = std::fopen(appPath("scale/Locked.ska").c_str(), "r")) {
        std::fclose(probe);
        GTEST_SKIP() << "running with rights that read any file";
    }
    testing::internal::CaptureStdout();
    manager.loadScales();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("error loading scale file Locked.ska\n"),
              std::string::npos);
    EXPECT_EQ(manager.getScales().size(), 9u);
}

TEST_F(MeterScaleManagerTest, DebugScalesOnlyInDebugMode)
{
    writeScale("Dig60.ska", "");
    writeScale("Service.ska", "@DEBUG\n");
    // The setting is kept so it can be restored before any check, leaving later tests unaffected.
    const bool debug = globalConfig.AppDebug.value;
    manager.loadScales();
    // Without debug mode the @DEBUG scale is not registered, so its name falls back to Dig60.
    EXPECT_EQ(manager.getScale("Service"), manager.getScale("Dig60"));

    globalConfig.AppDebug.value = true;
    MeterScaleManager debugManager;
    debugManager.loadScales();
    globalConfig.AppDebug.value = debug;
    EXPECT_EQ(debugManager.getScale("Service")->getName(), "Service");
}

TEST_F(MeterScaleManagerTest, ListOrderByOrderThenUpperCaseScaleName)
{
    writeScale("b.ska", "@Order 10\n@ScaleName beta\n");
    writeScale("a.ska", "@Order 10\n@ScaleName Alpha\n");
    writeScale("c.ska", "@Order 5\n@ScaleName Zulu\n");
    writeScale("d.ska", "@ScaleName Aaa\n");
    writeScale("e.ska", "@ScaleName Zzz\n");
    writeScale("f.ska", "");
    manager.loadScales();
    // Order 5 comes before Order 10, and Alpha before beta within it. Files without @Order sort
    // among the built-ins by upper-case name: f, which has no ScaleName, comes first, then AAA,
    // the LRA names and ZZZ.
    EXPECT_EQ(listNames(), QStringList({"c", "a", "b", "f", "d"}) + QStringList(
                               {"LRA10", "LRA10ABS", "LRA20", "LRA20ABS", "LRA30", "LRA30ABS", "LRA6", "LRA6ABS", "e"}));
}

TEST_F(MeterScaleManagerTest, NameListsForLoudnessAndDomain)
{
    writeScale("Ebu9.ska", "@Order 1\n@Loudness EBU\n@Loudness Custom\n");
    writeScale("Atsc.ska", "@Order 2\n@Loudness ATSC\n@Loudness EBU\n");
    writeScale("Din5.ska", "@Order 3\n@Domain ANALOG\n");
    writeScale("VuA.ska", "@Order 4\n@Domain ANALOG\n");
    writeScale("vudig.ska", "@Order 5\n@Domain DIGITAL\n");
    writeScale("Dig60.ska", "@Order 6\n");
    writeScale("Spl.ska", "@Order 7\n@Domain SPL\n");
    writeScale("SplDig.ska", "@Order 8\n@Spl\n");
    manager.loadScales();
    // Loudness matching keeps @Order order and is case-sensitive. Ebu9 and Atsc each declare EBU
    // among several @Loudness lines, and both match.
    EXPECT_EQ(manager.getScaleNamesForLoudness("EBU"), QStringList({"Ebu9", "Atsc"}));
    EXPECT_EQ(manager.getScaleNamesForLoudness("ebu"), QStringList());
    EXPECT_EQ(manager.getScaleNamesForDomain(MeterScaleDomainAnalog), QStringList({"Din5"}));
    // Here the files without a @Domain line are the ones listed as digital, in @Order order.
    EXPECT_EQ(manager.getScaleNamesForDomain(MeterScaleDomainDigital), QStringList({"Ebu9", "Atsc", "Dig60"}));
    EXPECT_EQ(manager.getScaleNamesForDomain(MeterScaleDomainSpl), QStringList());
    // The Lra domain holds just the eight built-in scales.
    EXPECT_EQ(manager.getScaleNamesForDomain(MeterScaleDomainLra).size(), 8);
}

// A later scale of the same name takes the map entry; both stay listed and
// owned by the registry.
TEST_F(MeterScaleManagerTest, LaterScaleOfTheSameNameWins)
{
    writeScale("Dig60.ska", "");
    writeScale("LRA6.ska", "@Domain DIGITAL\n");
    manager.loadScales();
    // 10 is Dig60.ska, LRA6.ska and the eight built-ins, so the file's LRA6 stays listed.
    EXPECT_EQ(manager.getScales().size(), 10u);
    // The built-in LRA6 is registered after the files and holds the map entry, so the lookup
    // reports the Lra domain rather than the file's DIGITAL.
    EXPECT_EQ(manager.getScale("LRA6")->getDomain(), MeterScaleDomainLra);
}

} // namespace
