/*
 * Drives the system menu pages through simulated touches on the menu bench and checks what they
 * show and what they change: the settings file, the board's boot environment, its command log and
 * the host's log. Each TEST_F starts from the fixture's new frame and simulated device, opens the
 * page through the control bar's Menu key or builds it directly, then taps buttons by their text
 * and steps frames so the queued events have run before each check. The layout test remakes the
 * frame for each screen size through ScreenOfFrame, which puts the previous size back when each
 * loop pass ends. The plain TESTs at the end exercise NetworkStatus and UpdateFile on their own,
 * without a frame.
 */
#include "systempagesfixture.h"

#include "framepicture.h"
#include "screenofframe.h"

#include "hardware/systemutils.h"
#include "support/filetext.h"
#include "support/referenceimage.h"

#include "menu/networkstatus.h"
#include "menubase/labeledbutton.h"
#include "menu/systemmenu.h"
#include "menu/updatefile.h"
#include "utility/validip.h"

#include <algorithm>
#include <filesystem>

namespace {

using Texts = std::vector<std::string>;

class SystemPages : public SystemPagesFixture
{
protected:
    // Goes through the main menu rather than creating the page, so the System key's own handling
    // is part of every test that uses this.
    void openSystem()
    {
        openMainMenu();
        tap("System");
    }
    // An unset variable gives the empty string, so a missing entry fails an equality check instead
    // of handing a null pointer to std::string.
    std::string environment(const char *name) const
    {
        const char *value = m_device->m_host.m_environment->get(name);
        return value ? value : "";
    }
};

} // namespace

TEST_F(SystemPages, PageButtonsSwitchThePagesAndTheHelpFollows)
{
    openSystem();
    EXPECT_EQ(title(), "System");
    EXPECT_EQ(localToolbar(), (Texts{"General", "Audio", "Monitoring", "Network", "Special"}));
    // Each page key must make its page active with that help name and mark itself selected;
    // General comes last, so the loop also checks the way back to the first page.
    const struct
    {
        const char *page;
        const char *help;
    } pages[] = {{"Audio", "SystemAudioMenu"},     {"Monitoring", "SystemMonitoringMenu"},
                 {"Network", "SystemNetworkMenu"}, {"Special", "SystemSpecialMenu"},
                 {"General", "SystemGeneralMenu"}};
    for (const auto &p : pages) {
        tap(p.page);
        EXPECT_EQ(activePage()->getHelpName().toStdString(), p.help);
        // The key is looked up in the local toolbar only, so a button of the same text elsewhere
        // cannot pass the check.
        EXPECT_TRUE(button(p.page, menuFrame->m_localToolbar)->m_selected) << p.page;
    }
}

TEST_F(SystemPages, ATouchChangedSettingIsStoredInTheSettingsFileOnSave)
{
    openSystem();
    // The language choice reaches the setting at once and stays through a
    // page switch.
    tap("english");
    tap("deutsch");
    tap("Audio");
    tap("General");
    // After leaving General and coming back, the list still shows "deutsch", so the choice is held
    // by the setting and not by the page that was left.
    EXPECT_NE(button("deutsch", activePage()->m_mainList), nullptr);
    EXPECT_EQ(globalConfig.Language.getValue(), "de");
    tap("deutsch");
    tap("english");
    // A setting without restart is stored by Save.
    tap("permanent");
    // Tapping the field opens its choices in the detail area; these three are all it offers.
    EXPECT_EQ(detail(), (Texts{"permanent", "temp", "touch off"}));
    tap("temp");
    tap("Save");
    EXPECT_EQ(globalConfig.ControlbarMode.getValue(), ControlbarModeTemp);
    // The file is read from the simulated device, so the value must have reached the written file
    // and not only globalConfig.
    EXPECT_TRUE(m_device->read("configfs/global.xml").contains("<ControlbarMode>ControlbarModeTemp<"));
}

TEST_F(SystemPages, TypedAddressesReachTheBootEnvironmentAndABadOneHidesSave)
{
    openSystem();
    tap("Network");
    // The address field is typed into only with DHCP off; if the setting starts on, "on" opens the
    // choice and "off" picks it.
    if (globalConfig.dhcp.value) {
        tap("on");
        tap("off");
    }
    ASSERT_NE(button(globalConfig.ipaddr.getValue().toStdString()), nullptr);
    tap(globalConfig.ipaddr.getValue().toStdString());
    // One backspace per character of the current address empties the field; the last part, 256, is
    // above 255, so the typed address is invalid.
    type(std::string(globalConfig.ipaddr.getValue().size(), '\b') + "10.0.0.256");
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"})) << "256 is no address part";
    type("\b\b\b17");
    EXPECT_EQ(mainButtons(), (Texts{"Save", "Back", "Cancel", "Help"}));
    tap("Save");
    // Save writes both the address and dhcp=0 into the board's environment.
    EXPECT_EQ(environment("ipaddr"), "10.0.0.17");
    EXPECT_EQ(environment("dhcp"), "0");
}

TEST_F(SystemPages, TheExternalDataPortIsHeldToItsRange)
{
    // A port of 0 is refused: Save and Back leave the main toolbar.
    globalConfig.ExternalDataSource.setValue(ExternalDataSourceStuder);
    globalConfig.StuderPort.value = 0;
    openSystem();
    tap("Network");
    // The Port field is only listed with this data source selected.
    EXPECT_NE(dumpWidgetTree(activePage()->m_mainList).find("Port"), std::string::npos);
    EXPECT_EQ(mainButtons(), (Texts{"Cancel", "Help"}));
    // The port is set in the config, not typed; after the page switch the toolbar shows 8000
    // accepted.
    globalConfig.StuderPort.value = 8000;
    tap("General");
    EXPECT_EQ(mainButtons(), (Texts{"Save", "Back", "Cancel", "Help"}));
}

TEST_F(SystemPages, TheMessageKeyOpensTheSyncReferenceListOfTheBoards)
{
    // The page is built at its reference entry instead of through the menu, and three frames let
    // it lay out before the checks.
    MenuScreen *page = MenuPages::instance()->createSystemMenuAtReference();
    menuFrame->showMenuWithMenuLock(page, false);
    runFrames(3);
    EXPECT_TRUE(button("Audio", menuFrame->m_localToolbar)->m_selected);
    const Texts offered = detail();
    ASSERT_GE(offered.size(), 2u);
    // The offer ends with the internal 48 kHz reference and then Auto, and no entry may name SDI.
    EXPECT_EQ(offered[offered.size() - 2], "Internal (48 kHz)");
    EXPECT_EQ(offered.back(), "Auto");
    for (const std::string &text : offered)
        EXPECT_EQ(text.find("SDI"), std::string::npos);
}

TEST_F(SystemPages, MonitoringSlidersShowTheirUnits)
{
    openSystem();
    tap("Monitoring");
    // The whole menu window is dumped, so a unit shown anywhere in it counts; the dump is printed
    // if the first check fails.
    const std::string page = dumpWidgetTree(menuFrame->m_menuWindow);
    EXPECT_NE(page.find("dB(A)"), std::string::npos) << page;
    EXPECT_NE(page.find(" dB"), std::string::npos);
}

TEST_F(SystemPages, RebootGoesThroughTheBoardWithoutSaving)
{
    openSystem();
    // The unsaved language change is made first, so the file check at the end can tell whether
    // Reboot saved it.
    tap("english");
    tap("deutsch");
    tap("Special");
    tap("Reboot");
    // Reboot only requests the program end; finishProgramEnd carries it out, after which the
    // board's commands must include reboot.
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    finishProgramEnd();
    EXPECT_NE(m_device->commands().find("reboot"), std::string::npos);
    EXPECT_FALSE(m_device->read("configfs/global.xml").contains("<Language>de</Language>"));
}

TEST_F(SystemPages, AFirmwareFileOnTheStickIsOfferedOnTheSpecialPage)
{
    m_device->mountStick();
    // Text order would put 2-9 above 2-10 because '9' sorts after '1'; the page must compare the
    // numbers and accept the upper-case name. The files are empty; only their names count.
    m_device->writeStick("update-fw-2-9.bin", "");
    m_device->writeStick("Update-FW-2-10.BIN", "");
    // Names the update program would take for options are never offered,
    // however high their version.
    m_device->writeStick("-fw-9-9.bin", "");
    m_device->writeStick("--help-fw-9-9.bin", "");
    openSystem();
    tap("Special");
    // The button shows the name in lower case without its extension, while the page keeps the name
    // exactly as it is on the stick.
    EXPECT_NE(button("Start Firmware Update:\nupdate-fw-2-10"), nullptr);
    // The active screen is the SystemMenu opened above, so the cast reaches its update fields.
    auto *page = static_cast<SystemMenu *>(activePage());
    EXPECT_EQ(page->m_updateFileName, "Update-FW-2-10.BIN");
    EXPECT_EQ(page->m_updateMajor, 2);
    EXPECT_EQ(page->m_updateMinor, 10);
}

TEST_F(SystemPages, TheCalibrationButtonClosesTheMenuAndStartsIt)
{
    openSystem();
    tap("Special");
    tap("Touch Screen Calibration");
    // The host logs "calibration" in startTouchCalibration and "screen" when initInstrumentView
    // leaves menu mode; one of each means calibration started once and the menu closed once.
    EXPECT_EQ(std::count(m_host.m_log.begin(), m_host.m_log.end(), "calibration"), 1);
    EXPECT_EQ(std::count(m_host.m_log.begin(), m_host.m_log.end(), "screen"), 1) << "the menu closed";
}

// Every key of every system page lies whole on the 480 x 272 landscape and
// the 272 x 480 portrait screen: the fields and buttons of the list inside
// the menu window and clear of the selection column, which opens over them
// when a choice is opened (the choice named is opened and the test repeated),
// and the page keys whole on the screen below the window. Each page in its
// longest form: Network with DHCP off and the Studer source, Special with a
// USB stick that holds a newer firmware.
TEST_F(SystemPages, EveryKeyOfEveryPageLiesWholeOnTheScreenAndClearOfTheSelection)
{
    m_device->mountStick();
    m_device->writeStick("update-fw-9-9.bin", "");
    globalConfig.dhcp.setValue(false);
    globalConfig.AppBrindlexDisplay.setValue(false);
    globalConfig.ExternalDataSource.setValue(ExternalDataSourceStuder);
    globalConfig.StuderPort.value = 8000;
    // lastKey must be found among the list's entries, so a page whose list stops short of it
    // fails.
    struct Page
    {
        const char *page;
        const char *lastKey;
        const char *choice; // the field whose choice opens
        const char *picture; // with its choice open, in each orientation
    };
    const Page pages[] = {{"General", "Menu Lock", "Control Bar", nullptr},
                          {"Audio", "Over Sensitivity", "Over Hold", nullptr},
                          {"Monitoring", "Mute function", "DIM function", nullptr},
                          {"Network", "Stream", "DHCP", "systemnetwork"},
                          {"Special", "Reboot", "Screen Rotate", "systemspecial"}};
    struct Screen
    {
        int width;
        int height;
        int rotation;
        const char *orientation;
    };
    // orientation only names the reference picture for that screen.
    const Screen screens[] = {{480, 272, 0, "landscape"}, {272, 480, 1, "portrait"}};
    for (const Screen &s : screens) {
        // Lives for one loop pass: the frame is remade at this size now, and at the previous size
        // when the pass ends, before the next screen.
        const ScreenOfFrame screenOfFrame(m_bench, s.width, s.height, s.rotation);
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(new SystemMenu(), false);
        runFrames(3);
        for (const Page &p : pages) {
            tap(p.page);
            const std::string where = std::to_string(s.width) + " x " + std::to_string(s.height) + ", " + p.page;
            // Rectangles are measured anew on each call, because opening a choice changes what the
            // detail column shows; the column is the parent of the detail content.
            const auto check = [&](const std::string &state) {
                const QRect screen = screenRect(menuFrame);
                const QRect window = screenRect(menuFrame->m_menuWindow);
                const QRect selection = screenRect(activePage()->m_detailContent->parent());
                bool lastFound = false;
                // Hidden keys are skipped, since they need not lie on screen; each visible list
                // key must sit inside the window and off the column.
                for (MenuButton *key : findWidgets<MenuButton>(activePage()->m_mainList)) {
                    if (!key->isVisible())
                        continue;
                    const std::string text = key->m_text.toStdString();
                    EXPECT_TRUE(window.contains(screenRect(key))) << where << state << ": " << text;
                    EXPECT_FALSE(selection.intersects(screenRect(key))) << where << state << ": " << text;
                    // A compact field's label heads its button.
                    lastFound = lastFound || text.substr(0, text.find('\n')) == p.lastKey;
                }
                // Labeled rows are checked as well, named by their label, so lastKey may be either
                // a row label or the head of a compact key.
                for (LabeledButton *row : findWidgets<LabeledButton>(activePage()->m_mainList)) {
                    EXPECT_TRUE(window.contains(screenRect(row))) << where << state << ": " << row->m_text.toStdString();
                    EXPECT_FALSE(selection.intersects(screenRect(row)))
                        << where << state << ": " << row->m_text.toStdString();
                    lastFound = lastFound || row->m_text.toStdString() == p.lastKey;
                }
                EXPECT_TRUE(lastFound) << where << ": " << p.lastKey;
                // Page keys must be whole on the screen and may not overlap the window at all,
                // since they sit below it.
                for (Widget *toolbar : {static_cast<Widget *>(menuFrame->m_localToolbar),
                                        static_cast<Widget *>(menuFrame->m_mainToolbar)}) {
                    for (MenuButton *key : findWidgets<MenuButton>(toolbar)) {
                        if (!key->isVisible())
                            continue;
                        EXPECT_TRUE(screen.contains(screenRect(key))) << where << state << ": " << key->m_text.toStdString();
                        EXPECT_FALSE(window.intersects(screenRect(key)))
                            << where << state << ": " << key->m_text.toStdString();
                    }
                }
            };
            // The first check runs with no choice open; the empty state keeps the failure messages
            // to the plain page.
            check("");
            MenuButton *choice = nullptr;
            // The field is found either as a labeled row, whose button is tapped, or as a compact
            // key whose text begins with the label and a newline, such as "DHCP\non"; a match in
            // the second loop wins.
            for (LabeledButton *row : findWidgets<LabeledButton>(activePage()->m_mainList))
                if (row->m_text.toStdString() == p.choice)
                    choice = row->m_button;
            for (MenuButton *key : findWidgets<MenuButton>(activePage()->m_mainList))
                if (key->m_text.toStdString().rfind(std::string(p.choice) + "\n", 0) == 0)
                    choice = key;
            ASSERT_NE(choice, nullptr) << where << ": " << p.choice;
            tapWidget(choice);
            // A non-empty detail list shows that the choice opened before the second check.
            EXPECT_FALSE(detail().empty()) << where << ": " << p.choice;
            check(std::string(", ") + p.choice + " open");
            if (p.picture) {
                // Only Network and Special have pictures, named by page and orientation, such as
                // "systemnetwork-portrait".
                EXPECT_TRUE(matchesReference(menuFramePicture(),
                                             menuPictureReference(std::string(p.picture) + "-" + s.orientation)));
            }
        }
    }
}

TEST(NetworkStatus, TheReadingRulesTakeTheirTokensColumnsAndLines)
{
    NetworkStatus status;
    // Only the lo block has an IPv4 "inet addr" line; eth0 offers just inet6, so the address and
    // mask are expected from lo.
    status.takeIfconfig("eth0 Link encap:Ethernet HWaddr 00:50:C2:AA:BB:CC\n inet6 addr: fe80::1/64 Scope:Link\n"
                        "lo Link encap:Local Loopback\n inet addr:127.0.0.1 Mask:255.0.0.0\n");
    EXPECT_EQ(status.ipAddress, "127.0.0.1");
    EXPECT_EQ(status.netmask, "255.0.0.0");
    status.takeResolvConf("nameserver 10.0.0.1\n#nameserver 10.0.0.2\nnameserver\t10.0.0.3\nnameserver 9.9.9.9 # x\n");
    EXPECT_EQ(status.nameserver, "10.0.0.2") << "the last line of exactly two words";
    status.takeRoute("Kernel IP routing table\nDestination Gateway Genmask Flags Metric Ref Use Iface\n"
                     "10.0.0.0 0.0.0.0 255.255.255.0 U 0 0 0 eth0\n0.0.0.0 10.0.0.254 0.0.0.0 UG 0 0 0 eth0\n");
    EXPECT_EQ(status.gateway, "10.0.0.254");
}

TEST(NetworkStatus, TheBoardsProgramsAreRead)
{
    // The board is given these net values, and read() must report them; the nameserver comes from
    // the resolv.conf written under the device's root.
    TempBoard board("net.address=192.168.7.3\nnet.netmask=255.255.255.0\nnet.gateway=192.168.7.1\n");
    buildMenuItemListsOnce();
    MenuDevice device(board.dir());
    std::filesystem::create_directories(device.path("etc"));
    writeFile(device.path("etc/resolv.conf"), "nameserver 192.168.7.2\n");
    const NetworkStatus status = NetworkStatus::read();
    EXPECT_EQ(status.ipAddress, "192.168.7.3");
    EXPECT_EQ(status.netmask, "255.255.255.0");
    EXPECT_EQ(status.gateway, "192.168.7.1");
    EXPECT_EQ(status.nameserver, "192.168.7.2");
}

TEST(UpdateFile, TheHighestVersionOfTheWellFormedNamesWins)
{
    UpdateFile file;
    // Only the two update-fw names are expected to qualify; the rest have an extra part, no
    // prefix, a version part that is not a number, or a further extension. 2-10 wins over 2-9.
    EXPECT_TRUE(file.find({"Update-FW-2-10.BIN", "a-fw-1-2.tar.bin", "a-kv5-fw-9-9.bin", "fw-9-9.bin",
                           "a-fw-9-2b.bin", "a-fw-9-9.bin.bak", "update-fw-2-9.bin"}));
    EXPECT_EQ(file.fileName, "Update-FW-2-10.BIN");
    EXPECT_EQ(file.baseName, "update-fw-2-10");
    EXPECT_EQ(file.major, 2);
    EXPECT_EQ(file.minor, 10);
    UpdateFile none;
    // With no name qualifying, find returns false; names that start with a dash are refused here
    // as on the Special page.
    EXPECT_FALSE(none.find({"a-fw-1-2.tar.bin", "readme.txt", "-fw-1-2.bin", "--help-fw-9-9.bin", "-A-FW-3-0.BIN"}));
    const struct
    {
        const char *installed;
        bool newer;
    } versions[] = {{"KV5_1.62", true}, {"kv5-release-2-9", true}, {"kv5-release-2-10", false},
                    {"kv5-release-3-0", false}, {"kv5-release-x-1", true}};
    // Against the file's 2.10, the release 2-9 and the other two forms count as older; an equal or
    // higher release does not.
    for (const auto &v : versions)
        EXPECT_EQ(file.isNewerThan(QString::fromLatin1(v.installed)), v.newer) << v.installed;
}

TEST_F(SystemPages, WithDhcpTheNetworkPageShowsTheValuesInUseReadOnly)
{
    // Each value button is disabled, which the dump marks; any shift in position or size in the
    // list changes this expected text too.
    globalConfig.dhcp.setValue(true);
    globalConfig.AppBrindlexDisplay.setValue(true);
    openSystem();
    tap("Network");
    // The board's ifconfig and route report these; it has no resolv.conf.
    EXPECT_EQ(dumpWidgetTree(activePage()->m_mainList),
              "Group 0,15 217x167\n"
              "  LabeledButton 6,6 205x19 \"DHCP\"\n"
              "    ExpandingSpacer 1,1 82x17\n"
              "    MenuButton 87,1 117x17 \"on\"\n"
              "  LabeledButton 6,29 205x19 \"IP Address\"\n"
              "    ExpandingSpacer 1,1 82x17\n"
              "    MenuButton 87,1 117x17 disabled \"192.168.1.100\"\n"
              "  LabeledButton 6,52 205x19 \"Netmask\"\n"
              "    ExpandingSpacer 1,1 82x17\n"
              "    MenuButton 87,1 117x17 disabled \"255.255.255.0\"\n"
              "  LabeledButton 6,75 205x19 \"Gateway\"\n"
              "    ExpandingSpacer 1,1 82x17\n"
              "    MenuButton 87,1 117x17 disabled \"192.168.1.1\"\n"
              "  LabeledButton 6,98 205x19 \"Nameserver\"\n"
              "    ExpandingSpacer 1,1 82x17\n"
              "    MenuButton 87,1 117x17 disabled \"\"\n"
              "  ExpandingSpacer 6,121 205x40\n");
}
