// A user's files beside the presets, on the meter as the run command leaves
// it: whatever their names, starts and preset lists leave them alone; only
// the temporary a killed write left goes, at the start.
#include "assembleddevicefixture.h"

#include <chrono>

namespace {

namespace fs = std::filesystem;

class UserFilesInThePresetFolder : public AssembledDeviceFixture
{
};

TEST_F(UserFilesInThePresetFolder, StayThroughStartsAndListsWhileALeftoverGoes)
{
    const std::string folder = "configfs/kv5v/preset/";
    const std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // The preset, a user's copies of it (named as any backup, or as the
    // temporary of an older version was: the name, "." and six letters or
    // digits), and a temporary of a killed write.
    const std::vector<std::string> kept = {"SHOW.XML", "SHOW.XML.BACKUP", "SHOW.XML.aB3xYz", "SHOW.XML.v2beta"};
    for (const std::string &name : kept)
        writeFile(devicePath(folder + name), preset);
    const std::string leftover = ".SHOW.XML.unfinished-aB3xYz";
    writeFile(devicePath(folder + leftover), preset.substr(0, 100));
    for (const std::string &name : filesIn(folder))
        fs::last_write_time(devicePath(folder + name), old);

    startMeter();
    EXPECT_NE(m_meter->output().find("removed 1 unfinished file(s) below ../../configfs"), std::string::npos)
        << m_meter->output();
    EXPECT_EQ(filesIn(folder), kept);
    endMeter();

    // Started again, with the preset lists read at every start.
    startMeter();
    EXPECT_EQ(m_meter->output().find("removed"), std::string::npos) << m_meter->output();
    endMeter();
    EXPECT_EQ(filesIn(folder), kept);
    for (const std::string &name : kept)
        EXPECT_TRUE(readFile(devicePath(folder + name)) == preset) << name << " changed";
}

} // namespace
