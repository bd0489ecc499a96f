// The files the running program reads at start-up, as a damaged or tampered
// settings folder holds them: a FIFO or a device in place of a settings file
// or the start preset, a start preset far beyond what the unit can hold, the
// leftover of a preset write killed before its rename.
#include "runningmeterfixture.h"

#include <chrono>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class StartFilesTest : public RunningMeterFixture
{
protected:
    std::string presetFolder() const { return root() + "/configfs/kv5v/preset/"; }

    void chooseStartPreset(const std::string &name)
    {
        std::filesystem::create_directories(presetFolder());
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<StartupPreset>" + name + "</StartupPreset>\n</GlobalConfig>\n");
    }

    // The shipped test preset with its group's channels replaced.
    static std::string presetWithChannels(const std::string &indices)
    {
        std::string text = readFile(std::string(TEST_SOURCE_DIR) + "/tests/application/presets/MOVINGCOIL.XML");
        const std::string channels = "<DomainIndices>0,1</DomainIndices>";
        text.replace(text.find(channels), channels.size(), "<DomainIndices>" + indices + "</DomainIndices>");
        return text;
    }

    // Starts the program, which must come up, say `line` and end on "q".
    std::string runUntilReady(const std::string &line)
    {
        auto child = start();
        EXPECT_TRUE(child->waitForOutput("Initialization finished.", startSeconds)) << child->output();
        EXPECT_TRUE(child->waitForOutput(line, startSeconds)) << child->output();
        child->write("q\n");
        EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
        return child->output();
    }
};

TEST_F(StartFilesTest, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting)
{
    struct Case
    {
        const char *what;
        bool startPreset;    // else global.xml
        const char *device;  // a link to it; null: a FIFO
        const char *line;
    };
    const Case cases[] = {
        {"FIFO as start preset", true, nullptr, "preset not loaded: File open error"},
        {"FIFO as global.xml", false, nullptr, "settings file not read"},
        {"global.xml linked to /dev/urandom", false, "/dev/urandom", "settings file not read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root() + "/configfs");
        std::filesystem::create_directories(root() + "/configfs");
        chooseStartPreset("ODD");
        const std::string file = c.startPreset ? presetFolder() + "ODD.XML" : root() + "/configfs/global.xml";
        std::filesystem::remove(file);
        if (c.device)
            std::filesystem::create_symlink(c.device, file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        runUntilReady(c.line);
        // Saved again as a regular file in the link's place; the device stays.
        if (c.device) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
            EXPECT_TRUE(std::filesystem::is_character_file(c.device));
        }
    }
}

// 10,000 groups, 5 MB: refused before anything is built, and the built-in
// preset comes up at once.
TEST_F(StartFilesTest, AStartPresetBeyondTheUnitsRoomIsRefused)
{
    chooseStartPreset("HUGE");
    std::string text = presetWithChannels("0,1");
    const size_t groupsStart = text.find("<AudioGroup>");
    const size_t groupsEnd = text.find("</AudioGroup>") + std::string("</AudioGroup>").size();
    const std::string group = text.substr(groupsStart, groupsEnd - groupsStart);
    std::string groups;
    for (int n = 0; n < 10000; ++n)
        groups += group;
    text.replace(groupsStart, groupsEnd - groupsStart, groups);
    ASSERT_GT(text.size(), 5000000u);
    writeFile(presetFolder() + "HUGE.XML", text);
    const auto started = std::chrono::steady_clock::now();
    const std::string out = runUntilReady("preset not loaded: File too large");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(int(startSeconds)));
    EXPECT_EQ(out.find("rect out of range"), std::string::npos);
}

// A write killed before its rename left its temporary: gone at the start,
// while the presets stay.
TEST_F(StartFilesTest, TheLeftoverOfAKilledPresetWriteIsRemoved)
{
    chooseStartPreset("COIL");
    writeFile(presetFolder() + "COIL.XML", presetWithChannels("0,1"));
    const std::string leftover = presetFolder() + ".COIL.XML.unfinished-aB3xYz";
    writeFile(leftover, "<Config>");
    std::filesystem::last_write_time(leftover,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    runUntilReady("removed 1 unfinished file(s) below ../../configfs");
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(presetFolder() + "COIL.XML"));
}

} // namespace
