/*
 * Drives the Info and Additional Infos pages with taps on the system-pages fixture, then checks
 * what they show and what they write. The first test compares the Info list with the identity
 * values. It then turns debug mode on and finds one more row, the restart counter. The second test
 * switches one display setting from its detail list and checks that the other settings keep their
 * values. It also checks that Save writes the change into configfs/global.xml.
 */
#include "systempagesfixture.h"

namespace {

using Texts = std::vector<std::string>;

class InfoPages : public SystemPagesFixture
{
};

} // namespace

TEST_F(InfoPages, TheDeviceInformationShowsTheIdentityAndInDebugModeTheRestarts)
{
    globalConfig.AppModelNumber.setValue(QStringLiteral("KV5-12"));
    openMainMenu();
    tap("Info");
    EXPECT_EQ(title(), "Info");
    EXPECT_EQ(mainList(), (Texts{"KV5_1.62", "0a1b-2c3d-4e5f", "5000", "KV5-12", "00:50:c2:aa:bb:cc"}));
    tap("Back");
    globalConfig.AppDebug.setValue(true);
    globalConfig.DebugRestartCounter.value = 7;
    tap("Info");
    // Five identity rows plus the restart counter set just above.
    EXPECT_EQ(mainList().size(), 6u);
    EXPECT_EQ(mainList().back(), "7");
    EXPECT_NE(dumpWidgetTree(activePage()->m_mainList).find("Restart Counter"), std::string::npos);
}

TEST_F(InfoPages, AdditionalInfosEditTheDisplaySettingsAndKeepTheOthers)
{
    globalConfig.LoudnessStandardInfoEnabled.setValue(false);
    globalConfig.UnitsEnabled.setValue(true);
    openMainMenu();
    tap("System");
    tap("Additional Infos");
    EXPECT_EQ(title(), "Additional Infos");
    EXPECT_EQ(activePage()->getHelpName(), "AdditionaInfosMenu");
    const int decimal = globalConfig.DecimalDigits.getValue();
    // The loudness-standard field reads "off", the units field "on".
    tap("off");
    EXPECT_EQ(detail(), (Texts{"on", "off"}));
    tapText(activePage()->m_detailContent, "on");
    EXPECT_TRUE(globalConfig.LoudnessStandardInfoEnabled.value);
    EXPECT_TRUE(globalConfig.UnitsEnabled.value);
    EXPECT_EQ(globalConfig.DecimalDigits.getValue(), decimal);
    tap("Save");
    EXPECT_TRUE(m_device->read("configfs/global.xml").contains("<LoudnessStandardInfoEnabled>1<"));
}
