// Presets sent to the meter as README says (curl -F file=@... /upload), on
// the device folder as the run command leaves it: the answer tells what
// became of the preset, and one the meter refuses changes nothing, the
// file of its name included.
#include "assembleddevicefixture.h"

namespace {

namespace fs = std::filesystem;

const std::string UploadedExamples = TEST_SOURCE_DIR "/examples/presets/";

class PresetUploadsOnTheMeter : public AssembledDeviceFixture
{
protected:
    void SetUp() override
    {
        if (!fs::exists("/usr/bin/curl"))
            GTEST_SKIP() << "curl missing (Debian package curl)";
        AssembledDeviceFixture::SetUp();
    }

    struct Answer
    {
        int status = 0;
        std::string body;
    };

    // The file sent under `name`: the status and the body of the answer.
    Answer upload(const std::string &file, const std::string &name)
    {
        const ProgramResult sent =
            runProgram("/usr/bin/curl", {"-s", "-w", "\n%{http_code}", "-F", "file=@" + file + ";filename=" + name,
                                         "http://127.0.0.1:" + std::to_string(m_port) + "/upload"});
        EXPECT_EQ(sent.status, 0) << sent.err;
        const size_t end = sent.out.rfind('\n');
        if (end == std::string::npos)
            return Answer();
        return {std::atoi(sent.out.c_str() + end + 1), sent.out.substr(0, end)};
    }
};

TEST_F(PresetUploadsOnTheMeter, TheAnswerSaysWhatBecameOfThePreset)
{
    const std::string radar = UploadedExamples + "portrait/radar.xml";
    const std::string stored = "configfs/kv5v/preset/RADAR.XML";
    startMeter();
    Answer answer = upload(radar, "radar.xml");
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_TRUE(readFile(devicePath("board/home/radar.xml")) == readFile(radar));
    EXPECT_TRUE(readFile(devicePath(stored)) == readFile(radar));

    // Refused: the file in "/home" and the stored preset stay as they were.
    const std::string led = devicePath("led.xml");
    writeFile(led, "garbage text here " + readFile(radar));
    const struct
    {
        std::string file;
        const char *answer;
    } refused[] = {
        {UploadedExamples + "landscape/radar.xml", "refused: Differing screen rotation"},
        {TEST_SOURCE_DIR "/README.md", "refused: File corrupted"},
        {led, "refused: File corrupted"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.file);
        answer = upload(c.file, "radar.xml");
        EXPECT_EQ(answer.status, 422);
        EXPECT_EQ(answer.body, c.answer);
        EXPECT_TRUE(readFile(devicePath("board/home/radar.xml")) == readFile(radar));
        EXPECT_TRUE(readFile(devicePath(stored)) == readFile(radar));
        EXPECT_EQ(filesIn("board/home"), std::vector<std::string>{"radar.xml"});
    }

    // The device settings cannot be written (a folder in their place): the
    // preset is stored and shown, but not kept as the start preset, which
    // is no success.
    fs::remove(devicePath("configfs/global.xml"));
    fs::create_directory(devicePath("configfs/global.xml"));
    answer = upload(radar, "show.xml");
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, "failed: the preset SHOW is stored and shown, but could not be kept as the start "
                           "preset");
    fs::remove(devicePath("configfs/global.xml"));
}

// A preset holding an instrument this unit does not make (one of a unit that
// has more) is taken and loaded with what the unit knows; the answer and the
// log name what was left out, beside a shortened name, and the preset is
// stored as it was sent.
TEST_F(PresetUploadsOnTheMeter, TheAnswerAndTheLogNameWhatThePresetIsLoadedWithout)
{
    const std::string sent = devicePath("analyser.xml");
    writeFile(sent, presetWithAnalyser());
    const struct
    {
        const char *name;
        const char *preset;
        const char *answer;
    } cases[] = {
        {"rta.xml", "RTA", "taken: loaded without RtaInstrument, which this unit does not make"},
        {"real-time analysers.xml", "REAL-TIME ANALY",
         "taken: stored as the preset REAL-TIME ANALY, since a preset name has at most 15 characters, and loaded "
         "without RtaInstrument, which this unit does not make"},
    };
    startMeter();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = upload(sent, c.name);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, c.answer);
        EXPECT_TRUE(m_meter->waitForOutput(std::string("ConfigManager::readGroups: ") + c.preset
                                               + " loaded without RtaInstrument, which this unit does not make\n",
                                           60))
            << m_meter->output();
        EXPECT_TRUE(readFile(devicePath("configfs/kv5v/preset/") + c.preset + ".XML") == presetWithAnalyser());
    }
}

// A preset deleted in Preset Management leaves the names it was sent under
// no claim: sent as DELTESTPRESET__AA.xml and deleted on the unit (Delete,
// its row, Yes, Save), its bytes sent again as DELTESTPRESET__BB.xml make
// a new preset of its name, which BB replaces from then on and AA does not,
// though AA's file in "/home" holds the very bytes BB sent.
TEST_F(PresetUploadsOnTheMeter, APresetDeletedOnTheUnitLeavesItsSentNamesNoClaim)
{
    const std::string stored = devicePath("configfs/kv5v/preset/DELTESTPRESET__.XML");
    const std::string example = readFile(UploadedExamples + "portrait/radar.xml");
    // Presets told apart by the blank lines after them, each in a file.
    const auto preset = [&example](int n) { return example + std::string(size_t(n), '\n'); };
    const auto send = [&](const char *name, int n) {
        const std::string file = devicePath("sent-" + std::to_string(n) + ".xml");
        writeFile(file, preset(n));
        return upload(file, name);
    };
    startMeter();
    ASSERT_EQ(send("DELTESTPRESET__AA.xml", 1).status, 200);
    const struct
    {
        int x;
        int y;
    } deleting[] = {
        {168, 448}, // "Menu"
        {136, 81}, // "Preset Management"
        {229, 423}, // "Delete"
        {82, 83}, // the second row, DELTESTPRESET__ (after 0_ANALOG_TO_SPDIF)
        {41, 454}, // "Yes"
        {41, 454}, // "Save": the menu closes
    };
    for (const auto &t : deleting)
        tapAndWaitForChange(t.x, t.y);
    EXPECT_TRUE(waitFor([this] { return !menuShown(screenshot()); }));
    EXPECT_TRUE(waitFor([&stored] { return !fs::exists(stored); }));
    EXPECT_TRUE(readFile(devicePath("board/home/DELTESTPRESET__AA.xml")) == preset(1));

    const std::string shortened =
        "taken: stored as the preset DELTESTPRESET__, since a preset name has at most 15 characters";
    const struct
    {
        const char *sent;
        int preset;
        int status;
        std::string answer;
        int kept; // the preset the folder then holds
    } steps[] = {
        {"DELTESTPRESET__BB.xml", 1, 200, shortened, 1},
        {"DELTESTPRESET__BB.xml", 2, 200, shortened, 2},
        {"DELTESTPRESET__AA.xml", 3, 422,
         "refused: a preset name has at most 15 characters, and the preset DELTESTPRESET__ exists and was not sent "
         "under this file's name; send the file as DELTESTPRESET__.xml to replace that preset, or under another "
         "name of at most 15 characters",
         2},
        {"DELTESTPRESET__AA.xml", 2, 200,
         "unchanged: the preset DELTESTPRESET__ already holds this file's bytes, sent as DELTESTPRESET__BB.xml; "
         "nothing was changed, and this file's name does not replace that preset",
         2},
        {"DELTESTPRESET__BB.xml", 4, 200, shortened, 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.sent) + " with preset " + std::to_string(step.preset));
        const Answer answer = send(step.sent, step.preset);
        EXPECT_EQ(answer.status, step.status);
        EXPECT_EQ(answer.body, step.answer);
        EXPECT_TRUE(readFile(stored) == preset(step.kept));
    }
    EXPECT_TRUE(readFile(devicePath("board/home/DELTESTPRESET__AA.xml")) == preset(1));
    EXPECT_TRUE(readFile(devicePath("board/home/DELTESTPRESET__BB.xml")) == preset(4));
}

} // namespace
