/*
 * Tests the menu lock. A page opened through showMenuWithMenuLock first asks for the code set in
 * globalConfig.MenuLockPin unless that setting is off, and the setting page lists the restrictions
 * only once a code is chosen. A LogPage records in m_log what happens to the guarded page, so
 * tests can see whether it was shown or cancelled. Keys are tapped by their labels, the typed text
 * is read from the first keyboard's text field, and two tests compare the frame with stored
 * reference pictures.
 */
#include "menupagesfixture.h"

#include "menu/menulocksettingmenu.h"
#include "menubase/textfield.h"
#include "menubase/keyboard.h"

namespace {

using Log = std::vector<std::string>;

class MenuLockTest : public MenuPagesFixture
{
protected:
    QString typed() const
    {
        const std::vector<Keyboard *> keyboards = findWidgets<Keyboard>(menuFrame);
        return keyboards.empty() ? QString("<none>") : keyboards.front()->m_textField->m_text;
    }
    // Five frames are run so that the lock or the guarded page is on screen before the test checks
    // it.
    void openGuarded()
    {
        menuFrame->showMenuWithMenuLock(new LogPage(m_log, "system"), true);
        runFrames(5);
    }
};

} // namespace

// The pick list must hold exactly these nine labels in this order; expectedPin gives the label of
// the chosen item.
TEST_F(MenuLockTest, TheCodesAreTheFixedTable)
{
    const QStringList codes{"off", "5123", "1442", "5412", "5525", "4455", "5353", "5533", "4545"};
    QStringList labels;
    for (const auto &item : globalConfig.MenuLockPin.getItems())
        labels << item->getLabel();
    EXPECT_EQ(labels, codes);
    globalConfig.MenuLockPin.setValue(MenuLockPin4545);
    EXPECT_EQ(MenuLockMenu::expectedPin(), "4545");
}

TEST_F(MenuLockTest, TheRightCodeUnlocksAWrongOneStaysUntilCorrected)
{
    globalConfig.MenuLockPin.setValue(MenuLockPin5123);
    openGuarded();
    EXPECT_EQ(title(), "Menu Locked");
    EXPECT_EQ(mainButtons(), (Log{"Cancel", "Help"})) << "no Back, no Save on the lock";
    // 5124 has four digits but is wrong, so the lock stays and the field keeps the digits. A fifth
    // digit is dropped because the field is full.
    tapKeys({"5", "1", "2", "4"});
    EXPECT_EQ(title(), "Menu Locked");
    EXPECT_EQ(typed(), "5124");
    tapKeys({"9"});
    EXPECT_EQ(typed(), "5124") << "a full field takes no digit";
    // Deleting the last digit and typing 3 gives 5123, the chosen code, which opens the guarded
    // page with no confirm key; only that page is left in the screen history.
    tapKeys({"<-", "3"});
    EXPECT_EQ(title(), "system") << "the page asked for is current";
    EXPECT_EQ(menuFrame->m_menuScreens.size(), 1u);
}

TEST_F(MenuLockTest, CancelLeavesTheMenuWithoutUnlocking)
{
    globalConfig.MenuLockPin.setValue(MenuLockPin1442);
    openGuarded();
    tapKeys({"1", "4"});
    // The log is cleared so the checks below see only what Cancel caused.
    clearLog();
    tapText("Cancel");
    runFrames(5);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "cancel configuration"), m_log.end());
    EXPECT_EQ(std::find(m_log.begin(), m_log.end(), "show system"), m_log.end()) << "the guarded page never showed";
}

TEST_F(MenuLockTest, WithTheLockOffNothingAsks)
{
    globalConfig.MenuLockPin.setValue(MenuLockPinOff);
    openGuarded();
    EXPECT_EQ(title(), "system");
}

TEST_F(MenuLockTest, TheSettingPageShowsTheRestrictionsOnlyWithACode)
{
    globalConfig.MenuLockPin.setValue(MenuLockPinOff);
    menuFrame->showMenuScreenAndAddToHistory(new MenuLockSettingMenu);
    runFrames(5);
    EXPECT_EQ(title(), "Menu Lock Setting Menu");
    // With the lock off, neither the restriction buttons nor their heading are shown.
    EXPECT_EQ(findButton("Load Internal Preset\nDisabled"), nullptr);
    const std::string before = dumpWidgetTree(menuFrame->m_menuWindow);
    EXPECT_EQ(before.find("Load or Edit Preset Restrictions"), std::string::npos);

    // A person opens the pick list and chooses the first code.
    tapWidget(findWidgets<MenuButton>(menuFrame->m_menuWindow->m_content).front());
    // Choosing 5123 in the opened pick list sets the lock, and the page then adds the restriction
    // entries.
    tapText("5123");
    runFrames(5);
    EXPECT_EQ(globalConfig.MenuLockPin.getValue(), MenuLockPin5123);
    const std::string after = dumpWidgetTree(menuFrame->m_menuWindow);
    EXPECT_NE(after.find("Load or Edit Preset Restrictions"), std::string::npos) << after;
    EXPECT_NE(after.find("Load Internal Preset"), std::string::npos) << after;
    EXPECT_NE(after.find("Load or Edit Ext. Preset"), std::string::npos) << after;
}

TEST_F(MenuLockTest, PictureOfTheLockWithTwoDigits)
{
    globalConfig.MenuLockPin.setValue(MenuLockPin5123);
    openGuarded();
    tapKeys({"5", "1"});
    // The reference picture shows the lock with two digits typed.
    EXPECT_TRUE(matchesReference(framePicture(), reference("menulock")));
}

TEST_F(MenuLockTest, PictureOfTheSettingPageWithACode)
{
    globalConfig.MenuLockPin.setValue(MenuLockPin5123);
    menuFrame->showMenuScreenAndAddToHistory(new MenuLockSettingMenu);
    runFrames(5);
    EXPECT_TRUE(matchesReference(framePicture(), reference("menulocksetting")));
}
