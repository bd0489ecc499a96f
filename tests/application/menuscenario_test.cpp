// The menus on the running meter, used as a person would use them: scripted
// taps on the simulated panel build a loudness group, change its standard,
// add and remove instruments, change a bar meter's scale and colours, place
// the instruments through the view editor and save; the program started
// again shows the group as it was saved.
#include "runningmeterfixture.h"

namespace {

class MenusOnTheRunningMeter : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        // The device's scale files, so that the bar meter offers its scales.
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n</GlobalConfig>\n");
    }
};

// Taps of the upright portrait screen, as a person makes them.
const RunningMeterFixture::Tap saveKey{41, 454};
const RunningMeterFixture::Tap firstListed{101, 241};
const RunningMeterFixture::Tap secondListed{101, 262};
const RunningMeterFixture::Tap thirdListed{101, 283};

// The taps that make a new EBU R128 stereo group on the AES inputs and return
// to its page, followed by `then`.
std::vector<RunningMeterFixture::Tap> withNewGroup(const std::vector<RunningMeterFixture::Tap> &then)
{
    std::vector<RunningMeterFixture::Tap> taps{RunningMeterFixture::MenuKey,
                                               {136, 81}, // "Preset Management"
                                               {41, 423}, // "New"
                                               {72, 423}, // "New Audio"
                                               {136, 281}, // domain "AES"
                                               {80, 261}, // mode "Stereo"
                                               {79, 259}}; // standard "EBU R128": back to the group page
    taps.insert(taps.end(), then.begin(), then.end());
    return taps;
}

TEST_F(MenusOnTheRunningMeter, EverythingChangedByTouchesIsSavedAndShownAfterARestart)
{
    scriptTaps(withNewGroup({
                {180, 167}, // "Loudness": the standard's page
                {180, 60}, // "Loudness Type"
                {192, 259}, // "ATSC A/85"
                {180, 138}, // "Target Level" -24 LKFS
                {202, 370}, // ">"
                {202, 370}, // ">": -22 LKFS
                RunningMeterFixture::BackKey,
                {41, 423}, // "Add Instrument"
                firstListed, // "PPM"
                secondListed, // "Loudness Sum" (the list lost "PPM")
                thirdListed, // "LRA"
                {167, 423}, // "Delete Instrument"
                thirdListed, // "LRA"
                {104, 423}, // "Edit Instrument"
                firstListed, // "PPM": the bar meter's page
                {60, 112}, // "Scale" of the programme meter
                {192, 240}, // "qBritish2a"
                {60, 132}, // "Colors"
                {56, 317}, // "Normal"
                {168, 360}, // a blue of the palette
                RunningMeterFixture::BackKey, // the group page
                RunningMeterFixture::BackKey, // the preset editor
                {240, 423}, // "View": the view editor
                {98, 262}, // the loudness sum in the preview, beside the programme meter
                {229, 285, 180}, // the right "Position" key, held: to the right edge
                saveKey}),
                40);
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // Save writes the preset file; the taps take about 25 s.
    waitForPresetFile("P-01");
    child->write("q\n");
    ASSERT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    const std::string preset = presetFile("P-01");
    const char *const saved[] = {
        "<Name>ATSC</Name>", // the standard changed from EBU R128
        "<TargetLevel>-22</TargetLevel>",
        "<ProgramMeterInstrument>\n\t\t\t\t\t<Visible>1</Visible>",
        "<LoudnessSumInstrument>\n\t\t\t\t\t<Visible>1</Visible>\n\t\t\t\t\t<RasterX0>9</RasterX0>",
        "<Scale>qBritish2a</Scale>", // the programme meter's bars
        "<NormalColorIndex>26</NormalColorIndex>", // instead of 13
    };
    for (const char *text : saved)
        EXPECT_NE(preset.find(text), std::string::npos) << text << '\n' << preset;
    EXPECT_EQ(preset.find("LraInstrument"), std::string::npos) << "deleted before Save";

    // The program started again shows both instruments where the view
    // editor put them: the bar meter on its new scale and colours, the
    // loudness sum reading the sine (-18 LKFS) against the new target.
    m_knobs = "audio.signal=sine\naudio.level=-18\n";
    auto again = start();
    ASSERT_TRUE(again->waitForOutput("Starting application.", startSeconds)) << again->output();
    const QImage picture = screenOnceItShows("menuscenario");
    again->write("q\n");
    EXPECT_EQ(again->waitForExit(endSeconds), 0) << again->output();
    EXPECT_TRUE(matchesReference(picture, reference("menuscenario")));
}

// Instruments added in a group's page appear at once, each on cells of its
// own: the view editor opened afterwards offers nothing to place and, with
// nothing crossed out, keeps its Save key.
TEST_F(MenusOnTheRunningMeter, AddedInstrumentsAppearSideBySideAndTheViewEditorCanSave)
{
    scriptTaps(withNewGroup({
                firstListed, // "PPM" of the add list the complete group opens
                secondListed, // "Loudness Sum"
                RunningMeterFixture::BackKey, // the preset editor
                {240, 423}, // "View": the view editor
                saveKey}),
                40);
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    const bool saved = waitForPresetFile("P-01");
    const QImage picture = screenOnceItShows("addedinstruments");
    child->write("q\n");
    ASSERT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    ASSERT_TRUE(saved) << "the view editor's Save was hidden";
    const std::string preset = presetFile("P-01");
    for (const char *text : {"<ProgramMeterInstrument>\n\t\t\t\t\t<Visible>1</Visible>",
                             "<LoudnessSumInstrument>\n\t\t\t\t\t<Visible>1</Visible>"})
        EXPECT_NE(preset.find(text), std::string::npos) << text << '\n' << preset;
    EXPECT_TRUE(matchesReference(picture, reference("addedinstruments")));
}

// The bar meter's page on the default portrait unit with an editor open in
// the detail column below the page's fields, as after choosing the PPM
// colours: the numeric read-out and the spot correlator are reached there
// and changed, and Save keeps both.
TEST_F(MenusOnTheRunningMeter, TheBarMetersLastFieldsAreReachedWithAnEditorOpen)
{
    scriptTaps(withNewGroup({
                firstListed, // "PPM" of the add list the complete group opens
                {104, 423}, // "Edit Instrument"
                firstListed, // "PPM": the bar meter's page
                {60, 132}, // "Colors": the colour editor in the detail column
                {136, 80}, // "Numeric"
                {193, 259}, // "PPM/Loudness"
                {212, 80}, // "Spot Correlator"
                {193, 240}, // "off"
                saveKey}),
                40);
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    waitForPresetFile("P-01");
    child->write("q\n");
    ASSERT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    const std::string preset = presetFile("P-01");
    for (const char *text : {"<NumericType>NumericTypePpmSpl</NumericType>",
                             "<SpotCorrelatorEnabled>0</SpotCorrelatorEnabled>"})
        EXPECT_NE(preset.find(text), std::string::npos) << text << '\n' << preset;
}

} // namespace
