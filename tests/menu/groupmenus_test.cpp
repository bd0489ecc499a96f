// The group pages on the unit with every layer connected, driven by touches
// through the frame stepper from the measuring screen's control bar.
#include "groupmenusfixture.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/instrument.h"
#include "menu/audiogroupmenu.h"
#include "menu/loudnessmenu.h"

#include <cmath>

namespace {

using Texts = std::vector<std::string>;

class GroupPages : public GroupMenusFixture
{
};

TEST_F(GroupPages, ANewAudioGroupIsLedThroughDomainModeAndStandardThenSavedWithItsMeter)
{
    startNewPreset("LOUD");
    tap("New\nAudio");
    EXPECT_EQ(title(), "Audio Group");
    EXPECT_TRUE(matchesTreeDump("audiogroup-domains"));
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"})) << "no domain: Back and Save hidden";
    tapStartingWith("AES", activePage()->m_detailContent);
    EXPECT_TRUE(matchesTreeDump("audiogroup-modes"));
    tap("Stereo");
    // The loudness page is pushed at once, its list open.
    EXPECT_EQ(title(), "Select Loudness");
    EXPECT_TRUE(matchesTreeDump("loudness-choose"));
    tap("EBU R128");
    EXPECT_EQ(title(), "Audio Group");
    AudioGroup *group = audioGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->getLoudnessType(), nullptr);
    EXPECT_EQ(group->getLoudnessType()->name.getValue(), "EBU");
    EXPECT_TRUE(matchesTreeDump("audiogroup-add"));
    // The first offer is the programme meter.
    tapStartingWith("", activePage()->m_detailContent);
    ASSERT_EQ(group->getInstruments().size(), 1u);
    EXPECT_EQ(group->getInstruments()[0]->getClassName(), "ProgramMeterInstrument");
    tap("Save");
    EXPECT_EQ(m_device->internalPresetFiles(), QStringList{"LOUD.XML"});
    ASSERT_FALSE(m_host.m_log.empty()) << title() << dumpWidgetTree(menuFrame);
    const std::string file = presetFile("LOUD");
    EXPECT_NE(file.find("<AudioGroup"), std::string::npos) << file;
    EXPECT_NE(file.find("EBU"), std::string::npos) << file;
    EXPECT_NE(file.find("<ProgramMeterInstrument"), std::string::npos) << file;
    EXPECT_EQ(m_host.m_log.back(), "screen") << "Save closes the menu and rebuilds the measuring screen";
}

} // namespace
