/*
 * Shows the device-wide settings as one of several pages picked by toolbar buttons, and rebuilds
 * the whole page in show() each time. Most fields edit globalConfig directly. The start-up preset,
 * the language and the clock fields are page-local attributes, filled from the current values
 * before each build. isPageValid writes the preset and the language back, then checks the network
 * addresses, the external source and the date. The constructor reads the network status once and
 * registers a clock timer, which the destructor removes again.
 */
#include "menu/systemmenu.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/globalconfighost.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/mainboard.h"
#include "hardware/systemutils.h"
#include "menu/additionalinfosmenu.h"
#include "menu/clocktimer.h"
#include "menu/menulocksettingmenu.h"
#include "menu/networkstatus.h"
#include "menu/outputroutingmenu.h"
#include "menu/updatefile.h"
#include "menu/updatemenu.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuhost.h"
#include "menubase/menumetrics.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "menubase/timerregistry.h"
#include "utility/directory.h"
#include "utility/validip.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <vector>

namespace {

// Ties a toolbar button's untranslated text to the page it selects and to the member handler that
// its press calls.
struct PageButton
{
    const char *text;
    int page;
    void (SystemMenu::*handler)();
};

// The page buttons in their order; the clock page has none.
const PageButton pageButtons[] = {
    {QT_TRANSLATE_NOOP("SystemMenu", "General"), SystemMenu::General, &SystemMenu::onGeneral},
    {QT_TRANSLATE_NOOP("SystemMenu", "Audio"), SystemMenu::Audio, &SystemMenu::onAudio},
    {QT_TRANSLATE_NOOP("SystemMenu", "Monitoring"), SystemMenu::Monitoring, &SystemMenu::onMonitoring},
    {QT_TRANSLATE_NOOP("SystemMenu", "Network"), SystemMenu::Network, &SystemMenu::onNetwork},
    {QT_TRANSLATE_NOOP("SystemMenu", "Special"), SystemMenu::Special, &SystemMenu::onSpecial},
};

// Maps a page to its help name; getHelpName returns SystemGeneralMenu for any page that is not
// listed here, General among them.
struct HelpName
{
    int page;
    const char *name;
};

const HelpName helpNames[] = {
    {SystemMenu::Audio, "SystemAudioMenu"},     {SystemMenu::Monitoring, "SystemMonitoringMenu"},
    {SystemMenu::Clock, "SystemClockMenu"},     {SystemMenu::Network, "SystemNetworkMenu"},
    {SystemMenu::Special, "SystemSpecialMenu"},
};

// Describes one clock attribute: the SystemMenu member it fills, its key, its label and its
// allowed range. refreshClock walks this table in the same order as its values array, year to
// second, so the two must stay aligned.
struct ClockField
{
    NumericAttribute<int> SystemMenu::*attribute;
    const char *key;
    const char *label;
    int minimum;
    int maximum;
};

const ClockField clockFields[] = {
    {&SystemMenu::m_year, "year", QT_TRANSLATE_NOOP("Settings", "Year"), 2010, 2100},
    {&SystemMenu::m_month, "month", QT_TRANSLATE_NOOP("Settings", "Month"), 1, 12},
    {&SystemMenu::m_day, "day", QT_TRANSLATE_NOOP("Settings", "Day"), 1, 31},
    {&SystemMenu::m_hour, "hour", QT_TRANSLATE_NOOP("Settings", "Hour"), 0, 23},
    {&SystemMenu::m_minute, "minute", QT_TRANSLATE_NOOP("Settings", "Minute"), 0, 59},
    {&SystemMenu::m_second, "second", QT_TRANSLATE_NOOP("Settings", "Second"), 0, 59},
};

// The port of the external data source, as the settings import accepts it.
bool isPortNumber(int port)
{
    // Ports from 1 to 65535 pass; 0 fails, and so does anything above, such as 70000.
    return port >= 1 && port <= 65535;
}

} // namespace

SystemMenu::SystemMenu() : m_page(General), m_clockButton(nullptr)
{
    if (MenuHost *host = MenuHost::instance())
        host->requestTouchCalibration(false);
    // The network addresses are read once here, so in DHCP mode the page shows the values from the
    // time it was created, not fresh ones on each show.
    const NetworkStatus network = NetworkStatus::read();
    m_ipAddress = network.ipAddress;
    m_netmask = network.netmask;
    m_gateway = network.gateway;
    m_nameserver = network.nameserver;
    // The translated "last" entry is both offered in the preset list and compared against in
    // writeBackChoices, so one string serves both.
    m_lastText = tr("last");
    m_startupPreset.init(nullptr, QStringLiteral("preset"), QT_TRANSLATE_NOOP("Settings", "Startup Preset"), QString());
    m_language.init(nullptr, QStringLiteral("language"), QT_TRANSLATE_NOOP("Settings", "Language"), QString());
    m_updateMajor = 0;
    m_updateMinor = 0;
    // The timer is owned here, and only its raw pointer goes to the registry; the destructor
    // removes it from the registry before the unique_ptr member is destroyed.
    m_clockTimer = std::make_unique<ClockTimer>(this);
    if (TimerRegistry *timers = TimerRegistry::instance())
        timers->addTimer(m_clockTimer.get());
}

SystemMenu::~SystemMenu()
{
    if (TimerRegistry *timers = TimerRegistry::instance())
        timers->removeTimer(m_clockTimer.get());
}

QString SystemMenu::getTitle()
{
    return tr("System");
}

QString SystemMenu::getHelpName()
{
    for (const HelpName &entry : helpNames) {
        if (entry.page == m_page)
            return QLatin1String(entry.name);
    }
    return QStringLiteral("SystemGeneralMenu");
}

void SystemMenu::setReferenceFocus()
{
    // Both values take effect only at the next show(): m_page selects the Audio page, and
    // m_activeField names the sync-reference field on it.
    m_activeField = &globalConfig.SyncRef;
    m_page = Audio;
}

void SystemMenu::selectPage(int page)
{
    m_page = page;
    // Clearing the active field on a page change keeps a list that was open on the old page from
    // being reopened on the new one.
    m_activeField = nullptr;
    showThis();
}

void SystemMenu::onGeneral()
{
    selectPage(General);
}

void SystemMenu::onAudio()
{
    selectPage(Audio);
}

void SystemMenu::onMonitoring()
{
    selectPage(Monitoring);
}

void SystemMenu::onNetwork()
{
    selectPage(Network);
}

void SystemMenu::onSpecial()
{
    selectPage(Special);
}

void SystemMenu::addPageButtons()
{
    for (const PageButton &entry : pageButtons) {
        MenuButton *button = menuFrame->createLocalToolbarButton();
        button->setText(tr(entry.text));
        button->setSelected(entry.page == m_page);
        button->m_pressedEvents.addEvent(SystemMenuEvent::createEvent(this, entry.handler));
    }
}

void SystemMenu::addButton(const QString &text, void (SystemMenu::*handler)())
{
    auto *button = new MenuButton(m_mainList, text);
    button->m_pressedEvents.addEvent(SystemMenuEvent::createEvent(this, handler));
}

// Re-initialises each clock attribute from the current local time, using the same value as both
// current and default value within the table's range; at 14:05:09, for example, the hour gets 14
// with the range 0 to 23.
void SystemMenu::refreshClock()
{
    m_clockButton = nullptr;
    const QDateTime now = QDateTime::currentDateTime();
    const int values[] = {now.date().year(), now.date().month(), now.date().day(),
                          now.time().hour(), now.time().minute(), now.time().second()};
    int i = 0;
    for (const ClockField &field : clockFields) {
        NumericAttribute<int> &attribute = this->*field.attribute;
        attribute.init(nullptr, QLatin1String(field.key), QLatin1String(field.label), values[i], field.minimum,
                       field.maximum, values[i], QString());
        ++i;
    }
}

void SystemMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addPageButtons();
    // While UsePowerOffPreset is on, the preset field shows the "last" entry instead of a preset
    // name.
    m_startupPreset.setValue(globalConfig.UsePowerOffPreset.value ? m_lastText : globalConfig.getStartupPreset());
    // Language ids and display names are parallel lists, so the id's index picks the name; an
    // unknown id gives -1, and the field then keeps its previous value.
    const int language = GlobalConfig::getAvailableLanguageIds().indexOf(globalConfig.Language.getValue());
    if (language >= 0)
        m_language.setValue(GlobalConfig::getAvailableLanguages().at(language));
    refreshClock();
    switch (m_page) {
    case General:
        addGeneralPage();
        break;
    case Audio:
        addAudioPage();
        break;
    case Monitoring:
        addMonitoringPage();
        break;
    case Network:
        addNetworkPage();
        break;
    case Special:
        addSpecialPage();
        break;
    default:
        break;
    }
    finishContent();
}

void SystemMenu::addGeneralPage()
{
    setMainSubtitle(tr("General"));
    // The preset list starts with the "last" entry and continues with the preset names;
    // writeBackChoices maps that first entry back to UsePowerOffPreset.
    addField(&m_startupPreset, QStringList(m_lastText) + configManager.getPresetNames(true, -1), false, 4);
    addField(&globalConfig.DisplayBrightness);
    addField(&globalConfig.Touch, menuText(QT_TRANSLATE_NOOP("Menu", "on")),
             menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    addField(&globalConfig.ControlbarMode, false);
    addField(&m_language, GlobalConfig::getAvailableLanguages(), false, 2);
    addButton(tr("Additional Infos"), &SystemMenu::onAdditionalInfos);
    addButton(tr("Menu Lock"), &SystemMenu::onMenuLock);
}

void SystemMenu::addAudioPage()
{
    setMainSubtitle(tr("Audio"));
    // Every AES reference input of the boards, then internal and automatic;
    // the SDI reference is never offered here.
    std::vector<SyncRef> references;
    const int aesReferences = boardControllerInstance.getAesReferenceCount();
    // The loop takes at most SyncRefSDI AES entries, counted from 0, so a larger board count is
    // capped. With 3 AES references and SyncRefSDI above 3, the list becomes 0, 1, 2, internal,
    // automatic.
    for (int i = 0; i < aesReferences && i < int(SyncRefSDI); ++i)
        references.push_back(SyncRef(i));
    references.push_back(SyncRefInternal);
    references.push_back(SyncRefAuto);
    addField(&globalConfig.SyncRef, references, false);
    addField(&globalConfig.OverHoldTime, false);
    new Subtitle(m_mainList, tr("PPM"));
    addField(&globalConfig.OverResolution);
    addField(&globalConfig.OverSamples);
    addField(&globalConfig.OverSensitivity, false);
    new Subtitle(m_mainList, tr("True Peak"));
    addField(&globalConfig.TruepeakOverSensitivity, false);
    if (isAlternativeMainboard())
        addButton(tr("Output Routing"), &SystemMenu::onOutputRouting);
}

void SystemMenu::addMonitoringPage()
{
    setMainSubtitle(tr("Monitoring"));
    new Subtitle(m_mainList, tr("Monitoring"));
    addField(&globalConfig.MonitoringOutReference, 0.5f, true);
    addField(&globalConfig.MonitoringPowerOnSpl, 1.0f, true);
    addField(&globalConfig.MonitoringMaximumSplLevel, 1.0f, true);
    addField(&globalConfig.MonitoringDimLevel, 1.0f, true);
    addField(&globalConfig.DimFunction, false);
    addField(&globalConfig.MuteFunction, false);
}

void SystemMenu::addNetworkPage()
{
    setMainSubtitle(tr("Network"));
    addField(&globalConfig.dhcp, menuText(QT_TRANSLATE_NOOP("Menu", "on")), menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    StringAttribute *const addresses[] = {&globalConfig.ipaddr, &globalConfig.netmask, &globalConfig.gateway,
                                          &globalConfig.nameserver};
    const QString current[] = {m_ipAddress, m_netmask, m_gateway, m_nameserver};
    // With DHCP on, the four addresses are read-only info buttons holding the values read at
    // construction; with DHCP off, they are editable IP fields of globalConfig, in the same order.
    for (int i = 0; i < 4; ++i) {
        if (globalConfig.dhcp.value)
            addInfoButton(addresses[i]->getLabel(), current[i]);
        else
            addIpField(addresses[i]);
    }
    if (globalConfig.AppBrindlexDisplay.value)
        return;
    // The external data source and its port and stream stand in one row of
    // compact fields, so that the Studer console's fields fit the column.
    new Subtitle(m_mainList, tr("External Data"));
    newRow();
    addCompactFieldRow(&globalConfig.ExternalDataSource, true);
    // For any source other than Studer, one padding cell closes the row, and the port, stream and
    // address fields are left out.
    if (globalConfig.ExternalDataSource.getValue() != ExternalDataSourceStuder) {
        padCompactFieldRow(1);
        return;
    }
    addCompactNumericFieldRow(&globalConfig.StuderPort);
    addCompactFieldRow(&globalConfig.StuderStream, false);
    addIpField(&globalConfig.StuderIpAddr);
}

// The three switches stand in one row of compact fields, so that the
// buttons below them, the firmware update's among them, and Reboot at the
// bottom fit the column.
void SystemMenu::addSpecialPage()
{
    setMainSubtitle(tr("Special"));
    newRow();
    addCompactFieldRow(&globalConfig.Demo, menuText(QT_TRANSLATE_NOOP("Menu", "on")),
                       menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    addCompactFieldRow(&globalConfig.rotation, menuText(QT_TRANSLATE_NOOP("Menu", "on")),
                       menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    // The switch's two resolution labels depend on the screen: a ScreenResolution9 screen shows
    // 1024x768 and 1024x600, any other screen 800x600 and 800x480.
    const bool large = globalConfig.ScreenResolution.getValue() == ScreenResolution9;
    addCompactFieldRow(&globalConfig.AppVgaStandard, large ? QStringLiteral("1024x768") : QStringLiteral("800x600"),
                       large ? QStringLiteral("1024x600") : QStringLiteral("800x480"));
    addField(&globalConfig.MouseAcceleration, 0.1f, true);
    addField(&globalConfig.MouseAccelerationLimit);
    addButton(tr("Touch Screen Calibration"), &SystemMenu::onTochscreenCalibration);
    // The update button appears only when a file is found on the USB stick and it is newer than
    // the installed firmware, or whenever AppDebug is on. findUpdateFile must run first, because
    // it stores the version that isUpdateNewer compares.
    if (findUpdateFile() && (globalConfig.AppDebug.value || isUpdateNewer())) {
        addButton(tr("Start Firmware Update:\n%1").arg(m_updateBaseName), &SystemMenu::onFirmwareUpdate);
        GlobalConfigHost *host = GlobalConfig::host();
        addInfoButton(tr("Installed Version"), host ? host->firmwareVersion() : QString());
    }
    new ExpandingSpacer(m_mainList);
    addButton(tr("Reboot"), &SystemMenu::onReboot);
}

void SystemMenu::writeBackChoices()
{
    // Choosing the "last" entry switches UsePowerOffPreset on and leaves StartupPreset unchanged;
    // any other name switches it off and stores that name.
    if (m_startupPreset.getValue() == m_lastText) {
        globalConfig.UsePowerOffPreset.setValue(true);
    } else {
        globalConfig.UsePowerOffPreset.setValue(false);
        globalConfig.StartupPreset.setValue(m_startupPreset.getValue());
    }
    // The chosen display name is mapped back to its id by its index; a name that is not in the
    // list leaves Language unchanged.
    const int language = GlobalConfig::getAvailableLanguages().indexOf(m_language.getValue());
    if (language >= 0)
        globalConfig.Language.setValue(GlobalConfig::getAvailableLanguageIds().at(language));
}

bool SystemMenu::isPageValid()
{
    // The choices are written back before any check, so they are stored even when the validation
    // below fails.
    writeBackChoices();
    for (const StringAttribute *address :
         {&globalConfig.ipaddr, &globalConfig.netmask, &globalConfig.nameserver, &globalConfig.gateway}) {
        if (!validIp(address->getValue()))
            return false;
    }
    // The external data source's address and port are typed here without
    // a range check; they are held to what the settings import accepts.
    if (globalConfig.ExternalDataSource.getValue() == ExternalDataSourceStuder
        && (!validIp(globalConfig.StuderIpAddr.getValue()) || !isPortNumber(globalConfig.StuderPort.value)))
        return false;
    // The date check catches days past the end of a month, which the 1 to 31 range lets through:
    // 31 April fails, and so does 29 February outside a leap year.
    return QDate::isValid(m_year.value, m_month.value, m_day.value);
}

void SystemMenu::onAdditionalInfos()
{
    menuFrame->showMenuScreenAndAddToHistory(new AdditionalInfosMenu());
}

void SystemMenu::onMenuLock()
{
    menuFrame->showMenuScreenAndAddToHistory(new MenuLockSettingMenu());
}

void SystemMenu::onOutputRouting()
{
    menuFrame->showMenuScreenAndAddToHistory(new OutputRoutingMenu());
}

void SystemMenu::onTochscreenCalibration()
{
    if (MenuHost *host = MenuHost::instance())
        host->requestTouchCalibration(true);
    menuFrame->closeMenuWithRebootQuestion();
}

void SystemMenu::onFirmwareUpdate()
{
    menuFrame->showMenuScreenAndAddToHistory(new UpdateMenu(m_updateBaseName, m_updateFileName));
}

void SystemMenu::onReboot()
{
    if (GlobalConfigHost *host = GlobalConfig::host())
        host->rebootSystem();
}

void SystemMenu::onTick()
{
    // The clock text changes only while the Clock page is current, a clock button exists and this
    // page is the one on screen; any other tick does nothing.
    if (m_page != Clock || !m_clockButton || menuFrame->getActiveMenuScreen() != this)
        return;
    m_clockButton->setText(globalConfig.getDateString() + QLatin1Char(' ') + globalConfig.getTimeString());
}

bool SystemMenu::findUpdateFile()
{
    if (!isUsbStickPresent())
        return false;
    const QString stick = mappedPath(getUsbStickPath());
    if (!dirExists(stick))
        return false;
    UpdateFile update;
    // The previous names are handed to the finder and its results copied back, together with the
    // major and minor version that isUpdateNewer reads later.
    update.fileName = m_updateFileName;
    update.baseName = m_updateBaseName;
    const bool found = update.find(getDirectoryEntries(stick, DirectoryFiles));
    m_updateFileName = update.fileName;
    m_updateBaseName = update.baseName;
    m_updateMajor = update.major;
    m_updateMinor = update.minor;
    return found;
}

bool SystemMenu::isUpdateNewer() const
{
    UpdateFile update;
    update.major = m_updateMajor;
    update.minor = m_updateMinor;
    GlobalConfigHost *host = GlobalConfig::host();
    // Only the version stored by the last findUpdateFile is compared; without a host, the
    // comparison is made against an empty version string.
    return update.isNewerThan(host ? host->firmwareVersion() : QString());
}
