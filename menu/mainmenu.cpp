/*
 * Builds the root menu page and handles each of its entries: most open a new page through the menu
 * frame and add it to the history, while the system preset export and import run at once and
 * report on a message page. The entries are chosen on each build from the stick's presence, marker
 * files, whether the current preset is editable and the count of internal presets. A successful
 * system preset import sets m_rebootOnShow, and the next show asks the GlobalConfig host to reboot
 * before building anything.
 */
#include "menu/mainmenu.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/globalconfighost.h"
#include "hardware/systemutils.h"
#include "menu/debugmenu.h"
#include "menu/infomenu.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"
#include "menu/viewmenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"
#include "utility/directory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

// Marker file names looked for on the stick; the debug marker is also looked for relative to the
// working directory.
const char *const debugMarker = "zav-debug.txt";
const char *const boardSetupMarker = "zav-board-setup.txt";
// The internal folder takes one more imported preset while it holds fewer.
const int maxPresets = 32;

// What the message page says of a system preset import that took nothing.
struct ImportFailure
{
    GlobalConfig::ImportOutcome outcome;
    const char *text;
};

// Each failed import outcome maps to one message text; an outcome with no entry here pushes no
// message.
const ImportFailure importFailures[] = {
    {GlobalConfig::ImportOutcome::Unreadable,
     QT_TRANSLATE_NOOP("MainMenu", "System Preset Import failed\nThe file could not be read")},
    {GlobalConfig::ImportOutcome::Damaged,
     QT_TRANSLATE_NOOP("MainMenu", "System Preset Import failed\nThe file is cut short or damaged")},
    {GlobalConfig::ImportOutcome::NotSystemPreset,
     QT_TRANSLATE_NOOP("MainMenu", "System Preset Import failed\nThe file is not a system preset")},
    {GlobalConfig::ImportOutcome::NotStored,
     QT_TRANSLATE_NOOP("MainMenu", "System Preset Import failed\nThe settings could not be stored")},
};

bool isFileOnStick(const char *name)
{
    // The stick path is passed through mappedPath before the check, and only a regular file
    // counts, not a folder of that name.
    return QFileInfo(mappedPath(getUsbStickPath() + QLatin1Char('/') + QLatin1String(name))).isFile();
}

} // namespace

MainMenu::MainMenu() : m_rebootOnShow(false) {}

void MainMenu::show()
{
    // The reboot is asked for before the page is built; with no host installed the page is built
    // as usual and the flag stays set.
    if (m_rebootOnShow) {
        if (GlobalConfigHost *host = GlobalConfig::host())
            host->rebootSystem();
    }
    createMainAndDetailContent(false);
    const bool stick = isUsbStickPresent();
    addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "System"), &MainMenu::onSystemMenu);
    addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "Preset Management"), &MainMenu::onEditPresetMenu);
    // Editing the current preset and the current view is offered only while that preset is
    // editable.
    if (configManager.isCurrentPresetEditable()) {
        addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "Edit Current Preset"), &MainMenu::onEditCurrentPreset);
        addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "Edit Current View"), &MainMenu::onEditCurrentView);
    }
    addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "Info"), &MainMenu::onInfoMenu);
    if (isDebugMenuOffered())
        addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "Debug Menu"), &MainMenu::onDebugMenu);
    if (stick && isFileOnStick(boardSetupMarker))
        addEntry(m_mainList, QT_TRANSLATE_NOOP("MainMenu", "Board Setup"), &MainMenu::onBoardSetup);
    if (stick) {
        addEntry(m_detailContent, QT_TRANSLATE_NOOP("MainMenu", "Export Preset"), &MainMenu::onExportPresetMenu);
        // Import stays offered while the internal folder holds fewer than maxPresets, e.g. with 31
        // presets the entry shows and with 32 it is hidden.
        if (configManager.getInternalPresetNames(-1).size() < maxPresets)
            addEntry(m_detailContent, QT_TRANSLATE_NOOP("MainMenu", "Import Preset"), &MainMenu::onImportPresetMenu);
        addEntry(m_detailContent, QT_TRANSLATE_NOOP("MainMenu", "Export System Preset"),
                 &MainMenu::onExportSystemPreset);
        // System preset import appears only when the settings file already exists on the stick.
        if (QFileInfo(mappedPath(getSystemPresetFile())).isFile())
            addEntry(m_detailContent, QT_TRANSLATE_NOOP("MainMenu", "Import System Preset"),
                     &MainMenu::onImportSystemPreset);
    }
    finishContent();
}

QString MainMenu::getTitle()
{
    return tr("Main Menu");
}

QString MainMenu::getHelpName()
{
    return QStringLiteral("MainMenu");
}

void MainMenu::addEntry(Widget *parent, const char *text, void (MainMenu::*handler)())
{
    // The text is translated when the button is made, and pressing it calls the given member
    // handler on this page.
    auto *button = new MenuButton(parent, tr(text));
    button->m_pressedEvents.addEvent(MainMenuEvent::createEvent(this, handler));
}

bool MainMenu::isDebugMenuOffered()
{
    // The debug entry is offered when the AppDebug setting is on, the marker file exists in the
    // working directory, or it exists on a mounted stick; the checks stop at the first that
    // succeeds, and the stick search is traced to standard output.
    if (globalConfig.AppDebug.value || QFileInfo(QLatin1String(debugMarker)).isFile())
        return true;
    if (!isUsbStickPresent())
        return false;
    const QString stick = getUsbStickPath();
    std::printf(" Stick is mounted path %s\n", stick.toLocal8Bit().constData());
    const QString marker = stick + QLatin1Char('/') + QLatin1String(debugMarker);
    std::printf("searching file at %s\n", marker.toLocal8Bit().constData());
    if (QFileInfo(mappedPath(marker)).isFile())
        return true;
    std::printf("no zav-debug.txt found \n");
    return false;
}

QString MainMenu::getSystemPresetFile()
{
    // The file name is appended to getUsbDataPath directly, with no separator inserted.
    return getUsbDataPath() + QStringLiteral("global-preset.xml");
}

void MainMenu::onSystemMenu()
{
    menuFrame->showMenuScreenAndAddToHistory(new SystemMenu());
}

void MainMenu::onEditPresetMenu()
{
    menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::Manage));
}

void MainMenu::onEditCurrentPreset()
{
    menuFrame->showMenuScreenAndAddToHistory(new PresetMenu());
}

void MainMenu::onEditCurrentView()
{
    menuFrame->showMenuScreenAndAddToHistory(new ViewMenu());
}

void MainMenu::onInfoMenu()
{
    menuFrame->showMenuScreenAndAddToHistory(new InfoMenu());
}

void MainMenu::onDebugMenu()
{
    menuFrame->showMenuScreenAndAddToHistory(new DebugMenu());
}

void MainMenu::onBoardSetup() {}

void MainMenu::onExportPresetMenu()
{
    menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::Export));
}

void MainMenu::onImportPresetMenu()
{
    menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::Import));
}

void MainMenu::onExportSystemPreset()
{
    // The result of saveGlobalExport alone chooses the message; nothing else on this page changes.
    if (globalConfig.saveGlobalExport(getSystemPresetFile()))
        MessageMenu::push(tr("System Preset Export successful"));
    else
        MessageMenu::push(tr("System Preset Export failed\nThe file could not be written"));
}

void MainMenu::onImportSystemPreset()
{
    QStringList rejected;
    const GlobalConfig::ImportOutcome outcome = globalConfig.importGlobalPreset(getSystemPresetFile(), &rejected);
    // A failed import leaves every setting as it was: no reboot is needed.
    if (outcome != GlobalConfig::ImportOutcome::Stored) {
        for (const ImportFailure &failure : importFailures) {
            if (failure.outcome == outcome)
                MessageMenu::push(tr(failure.text));
        }
        return;
    }
    // Only a stored import schedules the reboot; the message tells the user to press Back, and the
    // next build of this page then reboots.
    m_rebootOnShow = true;
    QString text = tr("System Preset Import successful\nPress Back to reboot");
    // Settings the import kept unchanged are appended as one comma-separated line, e.g. two
    // rejected names A and B give "Kept the old values of: A, B".
    if (!rejected.isEmpty())
        text += QLatin1Char('\n') + tr("Kept the old values of: %1").arg(rejected.join(QLatin1String(", ")));
    MessageMenu::push(text);
}
