/*
 * Tests the output routing page on a board controller of the test's own: an SDI input, a digital
 * and an analog output board and an auxiliary input, each board in a domain of its own. SetUp
 * turns individual routing on and debug mode off, and TearDown restores both. open() reaches the
 * system page, then shows the routing page over it. The helpers read back the page's widget tree,
 * its selected buttons and the routing as saveOutputRouting writes it, so each test checks both
 * what the page shows and what a preset would store.
 */
#include "menupagesfixture.h"

#include "datamodel/configxmlnode.h"
#include "hardware/board/boardcontrollerbase.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/domainchannel.h"
#include "hardware/board/domains.h"
#include "menu/outputroutingmenu.h"

#include <memory>

namespace {

// The standard board set of the device with the auxiliary input, on a board
// controller of the test's own.
class OutputRoutingMenuTest : public MenuPagesFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the saved routing and debug values are those of the fresh
        // config, not those a previous test left behind.
        MenuPagesFixture::SetUp();
        m_appDebug = globalConfig.AppDebug.value;
        m_routing = globalConfig.OutputRouting.getValue();
        globalConfig.OutputRouting.setValue(OutputRoutingIndividual);
        globalConfig.AppDebug.value = false;
        Board *sdiIn = new Kv5Sdi3gInBoard(0);
        Board *aesOut = new Kv5SdiDigitalOutBoard(1);
        Board *analogOut = new Kv5SdiAnalogOutBoard(2);
        Board *auxIn = new AuxInBoard(3);
        for (Board *board : {sdiIn, aesOut, analogOut, auxIn})
            m_controller.addBoard(board);
        m_controller.addDomain(new SdiDomain({sdiIn}));
        m_controller.addDomain(new DigitalDomain({aesOut}));
        m_controller.addDomain(new AnalogDomain({analogOut}));
        auto *auxInDomain = new AuxInDomain({auxIn});
        auxInDomain->setName("AuxIn");
        m_controller.addDomain(auxInDomain);
        // The loop ends at the first index for which getDomain gives null. Output channels are set
        // up only once all boards and domains have been added.
        for (int i = 0; Domain *domain = m_controller.getDomain(i); ++i)
            domain->initOutputChannels();
    }
    void TearDown() override
    {
        MenuPagesFixture::TearDown();
        globalConfig.AppDebug.value = m_appDebug;
        globalConfig.OutputRouting.setValue(m_routing);
    }
    void open()
    {
        push("system");
        runFrames(5);
        // The page is given the fixture's controller, so it lists only the domains built in SetUp.
        menuFrame->showMenuScreenAndAddToHistory(new OutputRoutingMenu(&m_controller));
        runFrames(5);
    }
    std::string tree() const { return dumpWidgetTree(menuFrame->m_menuWindow); }
    // The texts of the selected buttons of the page.
    static std::vector<std::string> selected()
    {
        std::vector<std::string> texts;
        for (MenuButton *button : findWidgets<MenuButton>(menuFrame->m_menuWindow))
            if (button->m_selected)
                texts.push_back(button->m_text.toStdString());
        return texts;
    }
    // "name:index" of each output channel's source, as the preset saves it.
    std::vector<std::string> savedRouting(const char *domain) const
    {
        std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("Config"));
        m_controller.saveOutputRouting(root.get());
        std::vector<std::string> sources;
        // An entry without an Index shows as ":-9", so a missing index still gives a string that
        // can be compared.
        for (const ConfigXmlNode *entry : root->findChild("OutputRouting")->findChild(domain)->children)
            sources.push_back(entry->getString("Name").toStdString() + ":"
                              + std::to_string(entry->getInt("Index", -9)));
        return sources;
    }

    // The output-channel buttons of the main column.
    static std::vector<MenuButton *> outputButtons()
    {
        std::vector<MenuButton *> buttons;
        // Only the content's first child, the main column, is searched, so the detail column's
        // buttons never count as outputs.
        for (MenuButton *button : findWidgets<MenuButton>(menuFrame->m_menuWindow->m_content->children().front()))
            buttons.push_back(button);
        return buttons;
    }
    void tapOutput(int index)
    {
        // ASSERT_LT returns from this helper only; the calling test goes on and fails on its later
        // checks.
        ASSERT_LT(std::size_t(index), outputButtons().size());
        tapWidget(outputButtons()[std::size_t(index)]);
        runFrames(3);
    }
    void tapDetail(const QString &text)
    {
        tapText(text);
        runFrames(3);
    }

    BoardControllerBase m_controller;
    bool m_appDebug = false;
    OutputRouting m_routing = OutputRoutingLoopThrough;
};

} // namespace

TEST_F(OutputRoutingMenuTest, LoopThroughShowsOnlyTheNote)
{
    globalConfig.OutputRouting.setValue(OutputRoutingLoopThrough);
    open();
    EXPECT_EQ(title(), "Output Routing");
    EXPECT_TRUE(outputButtons().empty());
    EXPECT_NE(tree().find("Please note: Output routing"), std::string::npos);
}

TEST_F(OutputRoutingMenuTest, RoutingAnOutputFromAnInputChannelIsSavedWithThePreset)
{
    open();
    // Only the digital domain's outputs are shown, so every check below reads the "digital"
    // routing list.
    ASSERT_EQ(outputButtons().size(), 16u) << "the first domain with outputs only, in two rows of eight";
    EXPECT_NE(tree().find("Subtitle 6,6 205x11 \"AES\""), std::string::npos) << tree();
    EXPECT_EQ(tree().find("Input Domains"), std::string::npos) << "nothing chosen yet";
    const std::vector<std::string> before = savedRouting("digital");

    tapOutput(3);
    EXPECT_NE(tree().find("Input Domains"), std::string::npos);
    EXPECT_EQ(findButton("Aux In"), nullptr) << "the auxiliary input only in debug mode";
    EXPECT_EQ(findButton("Analog"), nullptr) << "analogue domains are never offered";

    tapDetail("SDI");
    // Choosing a domain only opens its channels; the routing is written when a channel is tapped.
    EXPECT_EQ(savedRouting("digital"), before) << "choosing a domain changes nothing yet";
    ASSERT_NE(findButton("II-2"), nullptr) << tree();
    tapDetail("II-2");
    std::vector<std::string> expected = before;
    expected[3] = "sdi:5";
    // Only entry 3, the tapped output, differs from the routing read before; the other outputs
    // keep their sources.
    EXPECT_EQ(savedRouting("digital"), expected);
    EXPECT_EQ(selected(), (std::vector<std::string>{"2b", "SDI", "II-2"})) << "after the rebuild";

    tapDetail("IV-1");
    expected[3] = "sdi:12";
    EXPECT_EQ(savedRouting("digital"), expected) << "the shown source domain: only the channel changes";

    // Off routes the output from its own domain, which is why no domain button stays selected
    // afterwards.
    tapDetail("Off");
    expected[3] = "digital:0";
    EXPECT_EQ(savedRouting("digital"), expected) << "fed from its own domain";
    EXPECT_EQ(selected(), (std::vector<std::string>{"2b", "Off"})) << "its own domain is not offered";
}

TEST_F(OutputRoutingMenuTest, TheAuxiliaryInputIsOfferedInDebugMode)
{
    // Debug mode is set before open(), because the page is built with the value it reads when it
    // opens.
    globalConfig.AppDebug.value = true;
    open();
    tapOutput(0);
    EXPECT_NE(findButton("Aux In"), nullptr) << tree();
}

TEST_F(OutputRoutingMenuTest, PictureOfAnOutputWithItsSource)
{
    open();
    tapOutput(3);
    tapDetail("SDI");
    tapDetail("II-2");
    EXPECT_TRUE(matchesReference(framePicture(), reference("outputrouting")));
}
