/*
 * Answers the menu toolkit by forwarding to the measuring screen, the preset manager, the device
 * settings, the Cyclone board, the touch calibration and the application object. Calls through
 * instrumentsApp or a service instance are skipped when that object is absent. Calls to
 * measuringScreen() are made unconditionally. A touch calibration is requested with a flag and
 * started later through startTouchCalibration(), which consumes the flag.
 */
#include "application/coremenuhost.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/measuringscreen.h"
#include "application/measuringscreenservices.h"
#include "application/touchcalibration.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/board/cyclone.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentview.h"

bool CoreMenuHost::hasMeasuringScreen() const
{
    // The measuring screen counts as present exactly while the root widget pointer is set.
    return instrumentRootWidget.load() != nullptr;
}

void CoreMenuHost::lockHardware()
{
    // A bare lock with no guard: each lockHardware() call must be matched by unlockHardware().
    hardwareMutex().lock();
}

void CoreMenuHost::unlockHardware()
{
    hardwareMutex().unlock();
}

void CoreMenuHost::saveInstrumentFocus()
{
    measuringScreen().saveInstrumentFocus();
}

void CoreMenuHost::clearInstrumentScreen()
{
    measuringScreen().clearInstrumentScreen();
}

void CoreMenuHost::showNewMenu(bool menuMode)
{
    if (instrumentsApp)
        instrumentsApp->showNewMenu(menuMode);
}

void CoreMenuHost::initInstrumentView(bool menuMode, bool reloadConfig)
{
    // The menu mode switches first, and it switches even when no measuring-screen services exist
    // to rebuild the view.
    showNewMenu(menuMode);
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView(reloadConfig);
}

void CoreMenuHost::updateControlbar()
{
    measuringScreen().updateControlbar();
}

int CoreMenuHost::focusedViewButtonCount() const
{
    InstrumentView *view = measuringScreen().getFocusInstrumentView();
    // Gives 0 when no view has the focus.
    return view ? view->getControlbarButtonCount() : 0;
}

bool CoreMenuHost::focusedViewHasInstrument() const
{
    InstrumentView *view = measuringScreen().getFocusInstrumentView();
    return view && view->instrument();
}

QString CoreMenuHost::focusedInstrumentHelpName() const
{
    InstrumentView *view = measuringScreen().getFocusInstrumentView();
    // Gives an empty name when no view has the focus or the focused view has no instrument.
    return view && view->instrument() ? view->instrument()->getHelpName() : QString();
}

MenuScreen *CoreMenuHost::createSavedFocusInstrumentMenu()
{
    Instrument *instrument = measuringScreen().getSavedFocusInstrument();
    // Gives nullptr when no focused instrument was saved.
    return instrument ? instrument->createMenu() : nullptr;
}

QString CoreMenuHost::presetName() const
{
    return configManager.getPresetName();
}

void CoreMenuHost::loadConfiguration()
{
    configManager.load();
}

// The preset goes through the preset manager's atomic save; a changed device
// setting may then restart or reboot the unit.
bool CoreMenuHost::saveConfiguration()
{
    configManager.save();
    // The device settings are written only when they changed, so an unchanged setting triggers no
    // restart or reboot.
    if (globalConfig.isChanged())
        globalConfig.save(true);
    // Unchanged now, or the preset could not be written.
    return !configManager.isChanged();
}

void CoreMenuHost::cancelConfiguration()
{
    configManager.onCancel();
}

QString CoreMenuHost::factoryChangesKeptAs() const
{
    return configManager.factoryChangesKeptAs();
}

bool CoreMenuHost::hasSyncError() const
{
    // Gives false when no Cyclone instance exists.
    return cycloneInstance && cycloneInstance->hasSyncError();
}

void CoreMenuHost::addButtonArea(const void *owner, int x, int y, int width, int height)
{
    if (instrumentsApp)
        instrumentsApp->addButtonArea(owner, x, y, width, height);
}

void CoreMenuHost::removeButtonArea(const void *owner)
{
    if (instrumentsApp)
        instrumentsApp->removeButtonArea(owner);
}

bool CoreMenuHost::touchCalibrationRequested() const
{
    return m_touchCalibrationRequested;
}

// The calibration screen comes up over the measuring screen that the closed
// menu leaves.
void CoreMenuHost::startTouchCalibration()
{
    // Clearing before the start consumes the request, so each requestTouchCalibration(true) leads
    // to at most one start.
    m_touchCalibrationRequested = false;
    touchCalibration.start();
}

void CoreMenuHost::requestTouchCalibration(bool requested)
{
    m_touchCalibrationRequested = requested;
}
