// The meter started on a full disk (the simulated board's knob disk.fail):
// the start's settings save and a save through the menus keep the settings
// file and the loaded preset whole and say so, and the next start, with room
// again, finds the start preset and every setting as they were.
#include "runningmeterfixture.h"

#include <set>

namespace {

class FullDiskMeter : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        std::filesystem::create_directories(appPath("scale"));
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
        std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
        std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/tests/application/presets/LOUDNESSSUM.XML",
                                   presetPath());
        writeFile(settingsPath(), settingsText);
    }

    std::string settingsPath() const { return root() + "/configfs/global.xml"; }
    std::string presetPath() const { return root() + "/configfs/kv5v/preset/LOUDNESSSUM.XML"; }

    // Every file below the settings folder.
    std::set<std::string> settingsFiles() const
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(root() + "/configfs")) {
            if (!entry.is_directory())
                names.insert(entry.path().lexically_relative(root() + "/configfs").string());
        }
        return names;
    }

    static constexpr const char *settingsText = "<GlobalConfig>\n"
                                                "\t<StartupPreset>LOUDNESSSUM</StartupPreset>\n"
                                                "\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n"
                                                "</GlobalConfig>\n";
};

const RunningMeterFixture::Tap fullDiskMenuKey{168, 448};
const RunningMeterFixture::Tap fullDiskSaveKey{41, 454};

TEST_F(FullDiskMeter, SettingsAndThePresetSavedThroughTheMenusStayWhole)
{
    const std::string preset = readFile(presetPath());
    const std::set<std::string> files = settingsFiles();
    const std::string full = " not written (write: No space left on device): the file stays as it was";
    const std::string settingsWarning = "warning: \"../../configfs/global.xml\"" + full;
    const std::string presetWarning = "warning: \"../../configfs/kv5v/preset/LOUDNESSSUM.XML\"" + full;

    // The menu, then Save: the settings and the loaded preset are written.
    m_knobs += "disk.fail=write\n";
    scriptTaps({fullDiskMenuKey, fullDiskSaveKey});
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    EXPECT_TRUE(child->waitForOutput(presetWarning, startSeconds)) << child->output();
    child->write("q\n");
    ASSERT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    const std::string out = child->output();
    const size_t started = out.find("Starting application.");
    EXPECT_NE(out.find(settingsWarning + "\ncan't save global config file"), std::string::npos) << out;
    EXPECT_NE(out.find(settingsWarning, started), std::string::npos) << "the menu's save: " << out;
    EXPECT_EQ(readFile(settingsPath()), settingsText);
    EXPECT_EQ(readFile(presetPath()), preset);
    EXPECT_EQ(settingsFiles(), files);

    // With room again the start writes the settings it read.
    m_knobs = "audio.signal=sine\naudio.level=-18\n";
    auto again = start();
    ASSERT_TRUE(again->waitForOutput("Starting application.", startSeconds)) << again->output();
    again->write("q\n");
    ASSERT_EQ(again->waitForExit(endSeconds), 0) << again->output();
    EXPECT_EQ(again->output().find("warning: \"../../configfs/"), std::string::npos) << again->output();
    const std::string settings = readFile(settingsPath());
    for (const char *setting : {"<StartupPreset>LOUDNESSSUM</StartupPreset>",
                                "<ControlbarMode>ControlbarModePermanent</ControlbarMode>"})
        EXPECT_NE(settings.find(setting), std::string::npos) << setting << '\n' << settings;
    EXPECT_EQ(readFile(presetPath()), preset);
}

} // namespace
