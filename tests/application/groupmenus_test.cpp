// The group pages on the running meter, touched as a person would: a
// scripted sequence of taps on the simulated panel builds a loudness group,
// Save stores it, and the restarted program measures with it.
#include "runningmeterfixture.h"

namespace {

using GroupMenusOnTheRunningMeter = RunningMeterFixture;

// Menu, "Preset Management", "New", "New Audio", the domain "AES", the mode
// "Stereo", the standard "EBU R128", then "PPM" and "Loudness Sum" from the
// add list, "Delete Instrument" and the loudness sum again, and Save. The
// preset file holds the group as built; the program started again loads it
// as its start preset and shows the group's programme meter.
TEST_F(GroupMenusOnTheRunningMeter, ALoudnessGroupBuiltByTouchesIsSavedAndComesBackAfterARestart)
{
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n</GlobalConfig>\n");
    scriptTaps({{168, 448}, {136, 81}, {41, 423}, {72, 423}, {136, 281}, {80, 261}, {79, 259}, {101, 241},
                {101, 262}, {167, 423}, {101, 262}, {41, 454}});
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // Twelve taps, a second apart, from the second second on; the last is
    // Save.
    waitForPresetFile("P-01");
    child->write("q\n");
    ASSERT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    const std::string preset = presetFile("P-01");
    EXPECT_NE(preset.find("<AudioGroup"), std::string::npos) << preset;
    EXPECT_NE(preset.find("<Name>EBU</Name>"), std::string::npos) << preset;
    EXPECT_NE(preset.find("<ProgramMeterInstrument"), std::string::npos) << preset;
    EXPECT_EQ(preset.find("LoudnessSumInstrument"), std::string::npos) << "deleted before Save";
    EXPECT_NE(preset.find("<ChannelMode>stereo</ChannelMode>"), std::string::npos) << preset;

    // The saved preset is the start preset: Menu, "Edit Current Preset" and
    // the group's button show the group as it was built.
    m_knobs = "audio.signal=sine\naudio.level=-18\n";
    scriptTaps({{168, 448}, {136, 100}, {101, 97}});
    auto again = start();
    ASSERT_TRUE(again->waitForOutput("Starting application.", startSeconds)) << again->output();
    const QImage picture = screenOnceItShows("loudnessgroup");
    again->write("q\n");
    EXPECT_EQ(again->waitForExit(endSeconds), 0) << again->output();
    EXPECT_TRUE(matchesReference(picture, reference("loudnessgroup")));
}

} // namespace
