/*
 * Each test paints one menu page through the real frame loop into the simulated /dev/fb0 and
 * compares page 0 with a reference picture under "menupages/". SetUp must run in order: set up the
 * defines, store the presets "NEWS" and "SPORT 2" on the device, load "NEWS", then start the
 * application with its menu frame. TearDown undoes this in reverse. The helper `matches` takes a
 * freshly made page, shows it without the menu lock and runs the painter twice before reading page
 * 0.
 */
#include "framelooppicturesfixture.h"

#include "support/referenceimage.h"
#include "tests/menu/menudevice.h"

#include "application/initalldefines.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/globalconfig.h"
#include "menu/additionalinfosmenu.h"
#include "menu/infomenu.h"
#include "menu/mainmenu.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

#include <memory>

namespace {

// One page of each menu painted by the real frame loop into the simulated
// /dev/fb0, on a unit with two stored presets, compared with its reference
// picture.
class MenuPictures : public FrameLoopPicturesFixture
{
protected:
    void SetUp() override
    {
        FrameLoopPicturesFixture::SetUp();
        initAllDefines();
        m_device = std::make_unique<MenuDevice>(m_dir);
        m_device->storePreset(QStringLiteral("NEWS"));
        m_device->storePreset(QStringLiteral("SPORT 2"));
        // The pictures show "NEWS" as the loaded preset of the two stored.
        configManager.load(QStringLiteral("NEWS"));
        startApplicationWithMenuFrame();
    }

    void TearDown() override
    {
        // The application stops before the device it reads from is released.
        stopApplication();
        m_device.reset();
        FrameLoopPicturesFixture::TearDown();
    }

    ::testing::AssertionResult matches(MenuScreen *page, const std::string &name)
    {
        m_app->showNewMenu(true);
        menuFrame->showMenuWithMenuLock(page, false);
        // The painter runs twice before page 0 is compared.
        painterFunction();
        painterFunction();
        return matchesReference(pageImage(0), reference("menupages/" + name));
    }

    std::unique_ptr<MenuDevice> m_device;
};

} // namespace

TEST_F(MenuPictures, MainMenu)
{
    EXPECT_TRUE(matches(new MainMenu, "mainmenu"));
}

TEST_F(MenuPictures, PresetList)
{
    EXPECT_TRUE(matches(new PresetsMenu(PresetsMenu::Manage), "presetsmenu"));
}

TEST_F(MenuPictures, PresetEditor)
{
    // Two groups, each with its coloured group marker beside its button.
    for (int color : {1, 4}) {
        // Colour indexes 1 and 4 give the two stereo groups different markers in the picture.
        auto *group = new AudioGroup;
        group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
        group->setIdentifierColorIndex(color);
        configManager.addInstrumentGroup(group);
    }
    EXPECT_TRUE(matches(new PresetMenu, "presetmenu"));
}

TEST_F(MenuPictures, SystemMonitoringPage)
{
    auto *page = new SystemMenu;
    // The page and its active field are set directly, so the picture shows the Monitoring page
    // with the dim level field selected.
    page->m_page = SystemMenu::Monitoring;
    page->m_activeField = &globalConfig.MonitoringDimLevel;
    EXPECT_TRUE(matches(page, "systemmenu_monitoring"));
}

TEST_F(MenuPictures, DeviceInformation)
{
    EXPECT_TRUE(matches(new InfoMenu, "infomenu"));
}

TEST_F(MenuPictures, AdditionalInfos)
{
    EXPECT_TRUE(matches(new AdditionalInfosMenu, "additionalinfosmenu"));
}
