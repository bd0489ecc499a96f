// One page of each instrument menu: opened from the control bar's
// "Edit\nInstrument" key where the class is stored in a preset (others,
// which no factory makes, pushed as their group menu would), its widget tree
// and its picture against their references.
#include "instrumentmenufixture.h"
#include "instrumentmenupagecases.h"

namespace {

class InstrumentMenuPages : public InstrumentMenuFixture, public ::testing::WithParamInterface<PageCase>
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        // The time-code reader is a class of the debug mode.
        globalConfig.AppDebug.value = true;
    }
    void TearDown() override
    {
        globalConfig.AppDebug.value = false;
        InstrumentMenuFixture::TearDown();
    }
};

} // namespace

TEST_P(InstrumentMenuPages, OpensWithItsTitleHelpTreeAndPicture)
{
    const PageCase &page = GetParam();
    InstrumentGroup *group = addGroup(page.domain, page.mode, page.standard,
                                      page.make ? QStringList() : QStringList{page.className});
    // An instrument no factory makes is no class the group takes: the test
    // keeps it.
    std::unique_ptr<Instrument> made;
    if (page.make) {
        made.reset(page.make(group));
        showControlbar();
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(made->createMenu(), false);
        runFrames(3);
    } else {
        storePreset();
        editInstrument(group->name.getValue(), page.className);
    }
    ASSERT_NE(activePage(), nullptr) << presetFile();
    if (page.title) {
        EXPECT_EQ(title(), page.title);
    }
    EXPECT_EQ(activePage()->getHelpName().toStdString(), page.helpName);
    EXPECT_TRUE(matchesTree(page.name));
    EXPECT_TRUE(matchesPicture(page.name));
    tap("Cancel");
    EXPECT_TRUE(menuFrame->m_menuScreens.empty());
}

INSTANTIATE_TEST_SUITE_P(EachMenu, InstrumentMenuPages, ::testing::ValuesIn(instrumentMenuPageCases),
                         pageCaseName);
