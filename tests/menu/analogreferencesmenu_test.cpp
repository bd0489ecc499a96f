/*
 * Drives the Analog References page for a three-channel AudioGroup by tapping buttons by their
 * text. Each test checks which buttons are selected, the slider's text, and AnalogCalibrations10,
 * which stores levels in tenths of a dBu. That vector has eight entries, and entries past the
 * three group channels stay at 60. The tests cover a linked toggle that applies one level to every
 * channel, choosing a single channel (which turns the toggle off), rebuilding, the level for 0
 * dBFS, and a reference picture.
 */
#include "menupagesfixture.h"

#include "config/instrumentgroup/audiogroup.h"
#include "menu/analogreferencesmenu.h"
#include "menubase/numberslider.h"

namespace {

// An audio group of three channels (an odd count) at their new levels.
class AnalogReferencesMenuTest : public MenuPagesFixture
{
protected:
    // The group is created after the base setup and destroyed before the base teardown.
    void SetUp() override
    {
        MenuPagesFixture::SetUp();
        m_group = std::make_unique<AudioGroup>();
        m_group->DomainIndices = std::vector<int>{0, 1, 2};
        m_group->UserChannelLabels = QStringList{"L", "R", "C"};
    }
    void TearDown() override
    {
        m_group.reset();
        MenuPagesFixture::TearDown();
    }
    // Frames are run after pushing the parent page and again after opening this one, so the
    // widgets exist before tests look for them.
    void open()
    {
        push("group");
        runFrames(5);
        menuFrame->showMenuScreenAndAddToHistory(new AnalogReferencesMenu(m_group.get()));
        runFrames(5);
    }
    std::string tree() const { return dumpWidgetTree(menuFrame->m_menuWindow); }

    // Three frames run once after all the taps rather than after each tap.
    void tapTimes(const QString &text, int times)
    {
        for (int i = 0; i < times; ++i)
            tapText(text);
        runFrames(3);
    }
    static std::string sliderText()
    {
        const auto sliders = findWidgets<NumberSlider>(menuFrame);
        return sliders.empty() ? "<none>" : sliders.front()->m_content->m_valueText.toStdString();
    }
    std::vector<int> levels() const { return m_group->AnalogCalibrations10; }
    static std::vector<std::string> selected()
    {
        std::vector<std::string> texts;
        for (MenuButton *button : findWidgets<MenuButton>(menuFrame->m_menuWindow))
            if (button->m_selected)
                texts.push_back(button->m_text.toStdString());
        return texts;
    }

    std::unique_ptr<AudioGroup> m_group;
};

} // namespace

TEST_F(AnalogReferencesMenuTest, AllTracksTogetherThenOneChannel)
{
    open();
    EXPECT_EQ(title(), "Analog References");
    // Tapping the calibration button selects it, the first channel L and the "on" toggle.
    tapText("6.0 dBu");
    EXPECT_EQ(selected(), (std::vector<std::string>{"6.0 dBu", "L\n6.0 dBu", "on"}));
    EXPECT_EQ(sliderText(), "6 dBu") << "the slider shows dBu, not tenths";

    // Fifteen steps take the level from 60 to 75, so each step here is one tenth of a dBu.
    tapTimes(">", 15);
    EXPECT_EQ(levels(), (std::vector<int>{75, 75, 75, 60, 60, 60, 60, 60})) << "every channel of the group";
    EXPECT_EQ(sliderText(), "7.5 dBu");
    EXPECT_NE(findButton("C\n7.5 dBu"), nullptr);
    EXPECT_NE(findButton("7.5 dBu"), nullptr) << "the calibration button";

    // Choosing one channel switches the toggle to "off".
    tapText("R\n7.5 dBu");
    EXPECT_EQ(selected(), (std::vector<std::string>{"7.5 dBu", "R\n7.5 dBu", "off"}));
    // Five steps down take R from 75 to 70, while L and C keep 75.
    tapTimes("<", 5);
    EXPECT_EQ(levels(), (std::vector<int>{75, 70, 75, 60, 60, 60, 60, 60})) << "only the chosen channel";
    EXPECT_EQ(sliderText(), "7 dBu");
    EXPECT_NE(findButton("various"), nullptr);

    // Turning the toggle on copies channel 0's level, 75, to every channel.
    tapText("on");
    EXPECT_EQ(levels(), (std::vector<int>{75, 75, 75, 60, 60, 60, 60, 60})) << "channel 0's level to every channel";
    EXPECT_NE(findButton("7.5 dBu"), nullptr);
}

TEST_F(AnalogReferencesMenuTest, TheDetailSurvivesARebuildAndTheLevelFor0dBFSIsAField)
{
    // C is set to 4.0 dBu before the page opens, so the levels differ and the calibration button
    // reads "various".
    m_group->AnalogCalibrations10[2] = 40;
    open();
    EXPECT_NE(findButton("various"), nullptr);
    tapText("various");
    EXPECT_EQ(selected(), (std::vector<std::string>{"various", "L\n6.0 dBu", "off"})) << "levels differ: off";
    // showThis rebuilds the page, and the detail column for the chosen button must come back.
    menuFrame->m_menuScreens.back()->showThis();
    runFrames(3);
    EXPECT_NE(findButton("C\n4.0 dBu"), nullptr) << "the detail column is built again";

    // Two steps from 15.0 reach 16.0, so each step of this field is half a dB.
    tapText("15.0 dBu");
    tapTimes(">", 2);
    EXPECT_FLOAT_EQ(m_group->DbFor0dbfs.value, 16.0f);
}

TEST_F(AnalogReferencesMenuTest, PictureOfTheCalibration)
{
    open();
    tapText("6.0 dBu");
    tapTimes(">", 15);
    EXPECT_TRUE(matchesReference(framePicture(), reference("analogreferences")));
}
