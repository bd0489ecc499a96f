/*
 * Builds and runs the measuring screen. initInstrumentView clears the old widget tree, stops and
 * resets the DSP link and loads the preset; buildScreen then creates a view per visible
 * instrument, the information box and two control bars under a new MainWidget. Each view's
 * rectangle comes from the grid cells that calculateGridCells fills, spanned by the instrument's
 * raster fields unless it gives pixel sizes. Control-bar pop-up, hiding, the sync-error message
 * and its expiry go through the application's ControlbarState and are checked once per frame by
 * controlbarChecks. The focused view's instrument fills the action bar, and saveInstrumentFocus
 * records preset, class and group so the next build of the same preset can restore the focus.
 */
#include "application/measuringscreen.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/mainwidget.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/spilink.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrument.h"
#include "instrumentview/bargraphics.h"
#include "instrumentview/instrumentview.h"
#include "menubase/controlbar.h"
#include "remotecontrol/emberclient.h"
#include "utility/warnonce.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace {

// The bars hide, and a message goes, after three seconds.
const int64_t controlbarTimeoutUs = 2999999;
// Passed to restartSyncCheck on every rebuild; controlbarChecks looks at the sync error only once
// syncCheckWaits reports the wait is over.
const int syncCheckFrames = 30;
// Delay passed to requestPopUp; the bars are shown by showControlbarImpl once the request is due.
const int popUpDelayFrames = 2;

// Static storage, so this instance exists for the whole program.
MeasuringScreen screen;

// Adds cells[first] through cells[first + length - 1], skipping indices below zero and stopping at
// count, so a span running off the grid is clipped. Example: cells {10, 11, 12}, first 2, length 3
// gives 12; first -1, length 2 gives 10.
int sumOfCells(const int *cells, int count, int first, int length)
{
    int sum = 0;
    for (int i = first; i < first + length && i < count; ++i) {
        if (i >= 0)
            sum += cells[i];
    }
    return sum;
}

// Empty when the instrument or its group is null, so an instrument without a group matches a saved
// empty group name.
QString groupName(const Instrument *instrument)
{
    const InstrumentGroup *group = instrument ? instrument->getInstrumentGroup() : nullptr;
    return group ? group->name.getValue() : QString();
}

// Null until the application object exists; every caller in this file skips its work on null.
ControlbarState *controlbarState()
{
    return instrumentsApp ? &instrumentsApp->controlbar() : nullptr;
}

} // namespace

MeasuringScreen &measuringScreen()
{
    return screen;
}

MeasuringScreen::MeasuringScreen() = default;

// The information box is the one object this class creates with new and keeps; it is deleted here
// and at the start of each build.
MeasuringScreen::~MeasuringScreen()
{
    delete m_infoInstrument;
}

bool MeasuringScreen::isControlbarAllowed()
{
    return GlobalConfig::canControlbarPopUp();
}

bool MeasuringScreen::isPermanentControlbar()
{
    return globalConfig.isControlbarPermanent();
}

// The order matters: the old tree goes first, the grid is sized before any view is placed, the DSP
// link is stopped and reset before the preset loads, and the DSPs boot only after buildScreen has
// set up every audio group and instrument. The hardware lock is held throughout.
void MeasuringScreen::initInstrumentView(bool reloadConfig)
{
    HardwareLocker locker;
    clearInstrumentScreen();
    clearBarGraphicsCache();
    // The new screen may say its own warnings once more.
    forgetSaidWarnings();
    // Each rebuild restarts the sync check's wait, so sync errors are ignored for the new screen's
    // first frames.
    if (ControlbarState *state = controlbarState())
        state->restartSyncCheck(syncCheckFrames);
    // Must come before buildScreen, since every view's rectangle is summed from these cells.
    calculateGridCells();
    // The new root is published through instrumentRootWidget, which clearInstrumentScreen later
    // swaps back to null.
    auto *root = new MainWidget(0, 0, appWidth, appHeight);
    instrumentRootWidget = root;
    vramAllocator.reset();
    spiDspStop();
    spiStopTaskList();
    spiDspReset();
    if (reloadConfig)
        configManager.load();
    // A start preset without its file (a fresh unit's factory preset) loads
    // nothing: the built-in preset stands in, so the meter never stays
    // empty.
    if (configManager.loadState() == ConfigManager::NothingLoaded)
        configManager.load(QStringLiteral("DEFAULT"));
    dspControllerInstance().startConfig();
    buildScreen();
    dspControllerInstance().bootDSPs();
    // Skipped when no cyclone board instance exists.
    if (cycloneInstance)
        cycloneInstance->writeAdcGains();
    spiDspStart();
    // Requests a pop-up on the fresh screen; nothing happens when pop-ups are off or one is
    // already pending.
    showControlbar();
}

void MeasuringScreen::buildScreen()
{
    delete m_infoInstrument;
    m_infoInstrument = nullptr;
    // The box sits in the grid's bottom-right corner at its default raster size: for example, a 12
    // by 8 grid and a 3 by 2 box give X0 9 and Y0 6.
    if (globalConfig.InfoInstrumentEnabled.value) {
        m_infoInstrument = new InfoInstrument(nullptr);
        const int width = m_infoInstrument->getDefaultRasterWidth();
        const int height = m_infoInstrument->getDefaultRasterHeight();
        m_infoInstrument->RasterWidth.value = width;
        m_infoInstrument->RasterHeight.value = height;
        m_infoInstrument->RasterX0.value = gridColumns - width;
        m_infoInstrument->RasterY0.value = gridRows - height;
        // Starts visible; any instrument whose rectangle overlaps it clears this during layout.
        m_infoInstrument->Visible.value = true;
    }
    std::vector<Instrument *> audioInstruments;
    std::vector<Instrument *> otherInstruments;
    const QList<PresetGroup *> groups = configManager.instrumentGroups();
    for (PresetGroup *presetGroup : groups) {
        // Presets may hold groups that are not instrument groups; these are skipped. An audio
        // group gets its DSP setup before its instruments' setupDsp.
        auto *group = dynamic_cast<InstrumentGroup *>(presetGroup);
        if (!group)
            continue;
        auto *audioGroup = dynamic_cast<AudioGroup *>(group);
        if (audioGroup)
            dspControllerInstance().setupAudioGroup(audioGroup);
        for (Instrument *instrument : group->getInstruments()) {
            instrument->setupDsp();
            (audioGroup ? audioInstruments : otherInstruments).push_back(instrument);
        }
    }
    // Non-audio views first, then audio, then the information box last, so every other
    // instrument's overlap test has run before the box decides whether it still gets a view.
    for (Instrument *instrument : otherInstruments)
        createInstrumentView(instrument);
    for (Instrument *instrument : audioInstruments)
        createInstrumentView(instrument);
    if (m_infoInstrument)
        createInstrumentView(m_infoInstrument);
    createControlbars(instrumentRootWidget);
    // A focus saved for this preset wins. Otherwise the first focusable view with an instrument
    // other than the information box takes it, and if there is none, setFocusView(nullptr) leaves
    // every view unfocused.
    InstrumentView *focus = getSavedFocusInstrumentView();
    if (!focus) {
        for (Widget *child : instrumentRootWidget.load()->children()) {
            auto *view = dynamic_cast<InstrumentView *>(child);
            if (view && view->isFocusable() && view->instrument() && !view->instrument()->isInfoInstrument()) {
                focus = view;
                break;
            }
        }
    }
    // Action paging restarts at the first page before the focused instrument's actions fill the
    // bar.
    resetActionIndex();
    setFocusView(focus);
}

void MeasuringScreen::createControlbars(Widget *root)
{
    // Both places depend on screen size and on whether the rotation is portrait.
    const ControlbarPlaces places = controlbarPlaces(appWidth, appHeight, isPortraitRotation(screenRotation));
    const auto bar = [root](const QRect &place) {
        return new Controlbar(place.x(), place.y(), place.width(), place.height(), root);
    };
    m_actionControlbar = bar(places.actions);
    m_mainControlbar = bar(places.main);
    // Only the main bar gets fixed actions; the action bar is filled later by updateActions from
    // the focused instrument.
    m_mainControlbar->addMainActions();
    m_mainControlbar->update();
    // The bars start visible only when they are permanent; otherwise they wait for a pop-up.
    setControlbarsVisible(isPermanentControlbar());
    if (instrumentsApp) {
        // The application object keeps its own copies of both pointers; clearInstrumentScreen
        // nulls them together with these.
        instrumentsApp->m_actionControlbar = m_actionControlbar;
        instrumentsApp->m_mainControlbar = m_mainControlbar;
    }
}

void MeasuringScreen::setControlbarsVisible(bool visible)
{
    if (m_actionControlbar)
        m_actionControlbar->setVisible(visible);
    if (m_mainControlbar)
        m_mainControlbar->setVisible(visible);
}

Instrument *MeasuringScreen::infoInstrument() const
{
    return globalConfig.InfoInstrumentEnabled.value ? m_infoInstrument : nullptr;
}

void MeasuringScreen::clearInstrumentScreen()
{
    // The console's meters belong to the screen's gain-reduction
    // instruments: the client leaves the console until a new screen's
    // instruments name it again.
    emberAsyncClose();
    // Mouse input is blocked before the root is deleted, and queued events and input are dropped
    // after it.
    if (instrumentsApp)
        instrumentsApp->blockMouseInput();
    // exchange reads the root and leaves null in one step; a second clear then deletes null, which
    // does nothing.
    delete instrumentRootWidget.exchange(nullptr);
    if (instrumentsApp) {
        instrumentsApp->eventQueues().clearEventsAndInput();
        instrumentsApp->m_mainControlbar = nullptr;
        instrumentsApp->m_actionControlbar = nullptr;
    }
    // The bars were created with the old root as parent, and every later use here checks these
    // pointers for null.
    m_mainControlbar = nullptr;
    m_actionControlbar = nullptr;
    requestScreenClear();
    if (instrumentsApp)
        instrumentsApp->repaintAll();
}

// Splits the usable size into column widths and row heights that differ by at most one pixel, the
// first (size - 1) % count cells taking the extra pixel. Example: width 800 and 12 columns gives
// 799 / 12 = 66 remainder 7, so columns 0 to 6 are 67 wide and 7 to 11 are 66, 799 in all.
void MeasuringScreen::calculateGridCells()
{
    const bool portrait = isPortraitRotation(screenRotation);
    int height = appHeight;
    if (isPermanentControlbar())
        height -= (portrait ? 2 * controlbarHeight : controlbarHeight) + 2;
    const int width = appWidth;
    for (int i = 0; i < gridColumns; ++i)
        gridColumnWidths[i] = (width - 1) / gridColumns + (i < (width - 1) % gridColumns ? 1 : 0);
    for (int i = 0; i < gridRows; ++i)
        gridRowHeights[i] = (height - 1) / gridRows + (i < (height - 1) % gridRows ? 1 : 0);
}

// x and y sum the cells before the raster origin, width and height the cells spanned. Nonzero
// pixel width and height replace all four. Then the margin comes off each side, and the title
// height off the top when titles are permanent (never for the information box). Example: 67-pixel
// columns, X0 2, width 3: x = 134 + 8 = 142, width = 201 - 16 = 185.
void MeasuringScreen::calculateInstrumentPositionAndSize(InstrumentBase *item, int &x, int &y, int &width,
                                                         int &height)
{
    x = sumOfCells(gridColumnWidths, gridColumns, 0, item->RasterX0.value);
    y = sumOfCells(gridRowHeights, gridRows, 0, item->RasterY0.value);
    width = sumOfCells(gridColumnWidths, gridColumns, item->RasterX0.value, item->RasterWidth.value);
    height = sumOfCells(gridRowHeights, gridRows, item->RasterY0.value, item->RasterHeight.value);
    if (item->PixelWidth.value != 0 && item->PixelHeight.value != 0) {
        x = item->PixelX0.value;
        y = item->PixelY0.value;
        width = item->PixelWidth.value;
        height = item->PixelHeight.value;
    }
    const bool titled =
        globalConfig.GroupTitleMode.getValue() == GroupTitleModePermanent && !item->isInfoInstrument();
    const int title = titled ? groupTitleHeight : 0;
    x += gridMargin;
    y += gridMargin + title;
    width -= 2 * gridMargin;
    height -= 2 * gridMargin + title;
    // Side effect: any item overlapping the information box hides it, including key panels placed
    // through this call.
    if (m_infoInstrument && m_infoInstrument->overlaps(item))
        m_infoInstrument->Visible.value = false;
}

void MeasuringScreen::createInstrumentView(Instrument *instrument)
{
    // Callbacks are removed and initialised again on every build, whether or not the instrument
    // gets a view.
    instrument->removeActionCallbacks();
    instrument->initActionCallbacks();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // A hidden instrument gets no view, but its key panel below may still be created.
    if (instrument->Visible.value) {
        calculateInstrumentPositionAndSize(instrument, x, y, width, height);
        // The rectangles of the others may have hidden the information box
        // meanwhile.
        if (instrument->Visible.value) {
            instrument->createView(x, y, width, height);
        }
    }
    ::ButtonsConfig *buttons = instrument->getButtonsConfig();
    // The key panel needs its own Visible flag and the instrument's button switch, and is placed
    // by its own raster or pixel fields.
    if (buttons && buttons->Visible.value && instrument->isButtonEnabled()) {
        calculateInstrumentPositionAndSize(buttons, x, y, width, height);
        instrument->createButtonsView(x, y, width, height);
    }
}

void MeasuringScreen::showControlbar()
{
    ControlbarState *state = controlbarState();
    // A request already pending is not renewed, so repeated touches do not push the pop-up further
    // out.
    if (state && isControlbarAllowed() && !state->isPopUpPending())
        state->requestPopUp(popUpDelayFrames);
}

void MeasuringScreen::showControlbarImpl()
{
    // Nothing happens without both bars, with pop-ups off, or with permanent bars.
    if (!isControlbarAllowed() || !m_mainControlbar || !m_actionControlbar || isPermanentControlbar())
        return;
    // Every call restarts the hide timer, even while the bars already show.
    if (ControlbarState *state = controlbarState())
        state->restartHideTimer();
    if (m_mainControlbar->isVisible())
        return;
    // Only a hidden pair is shown: mouse input is blocked first and the whole screen repainted
    // after.
    if (instrumentsApp)
        instrumentsApp->blockMouseInput();
    setControlbarsVisible(true);
    if (instrumentsApp)
        instrumentsApp->repaintAll();
}

void MeasuringScreen::controlbarChecks()
{
    ControlbarState *state = controlbarState();
    if (!state)
        return;
    // A held touch keeps the bars up by restarting the hide timer every frame.
    if (touchDown && m_actionControlbar)
        state->restartHideTimer();
    if (!state->syncCheckWaits()) {
        const bool error = cycloneInstance && cycloneInstance->hasSyncError();
        // A sync error pops the bars up and sets the message on every frame it lasts. The bar is
        // refilled only on the frame the error first appears, because lastSyncError holds the
        // previous check's result.
        if (error && m_actionControlbar) {
            showControlbar();
            state->setMessage(QCoreApplication::translate("Controlbar", "Sync Error"));
            m_actionControlbar->m_messageText = state->message();
            if (!state->lastSyncError())
                updateControlbar();
        }
        state->setLastSyncError(error);
    }
    // A message older than controlbarTimeoutUs, just under three seconds, is cleared from the
    // state and the bar.
    if (!state->message().isEmpty() && state->messageAge() > controlbarTimeoutUs) {
        state->setMessage(QString());
        if (m_actionControlbar)
            m_actionControlbar->m_messageText.clear();
        updateControlbar();
    }
    // Auto-hide after the same time since the last touch, only for bars that are not permanent and
    // are visible now.
    if (!isPermanentControlbar() && state->sinceTouch() > controlbarTimeoutUs && m_mainControlbar
        && m_actionControlbar && m_mainControlbar->isVisible()) {
        setControlbarsVisible(false);
        if (instrumentsApp)
            instrumentsApp->repaintAll();
    }
}

void MeasuringScreen::showControlbarMessage(const QString &text)
{
    ControlbarState *state = controlbarState();
    // The text is dropped when the action bar is missing or hidden, or without control-bar state.
    if (!m_actionControlbar || !m_actionControlbar->isVisible() || !state)
        return;
    // Stored in the state, where controlbarChecks ages it out, and in the bar, and printed to
    // standard output.
    state->setMessage(text);
    m_actionControlbar->m_messageText = text;
    updateControlbar();
    std::printf("showControlbarMessage: %s\n", text.toLocal8Bit().constData());
}

void MeasuringScreen::updateControlbar()
{
    // The action bar always follows the view that has the focus now.
    updateActions(getFocusInstrumentView());
}

void MeasuringScreen::updateActions(InstrumentView *view)
{
    if (!m_mainControlbar || !m_actionControlbar)
        return;
    // The list is rebuilt from scratch: with no view or no instrument the bar stays empty,
    // otherwise only actions with m_controlbarEnabled set are kept.
    m_actionControlbar->resetActions();
    if (view && view->instrument()) {
        for (const ActionPtr &action : view->instrument()->getCurrentControlbarActions()) {
            if (action->m_controlbarEnabled.value)
                m_actionControlbar->m_actions.push_back(action);
        }
    }
    m_actionControlbar->update();
    if (instrumentsApp)
        instrumentsApp->repaintAll();
}

void MeasuringScreen::resetActionIndex()
{
    if (m_actionControlbar)
        m_actionControlbar->m_pageStart = 0;
}

void MeasuringScreen::repaintAll()
{
    if (instrumentsApp)
        instrumentsApp->repaintAll();
}

// Only the pointer equal to focus gets true, so at most one view has the focus afterwards.
void MeasuringScreen::setFocusView(InstrumentView *focus)
{
    if (Widget *root = instrumentRootWidget) {
        for (Widget *child : root->children()) {
            if (auto *view = dynamic_cast<InstrumentView *>(child))
                view->setFocus(view == focus, false);
        }
    }
    updateActions(focus);
}

// The information box never counts as the focus, even if its view holds m_focus.
InstrumentView *MeasuringScreen::getFocusInstrumentView() const
{
    Widget *root = instrumentRootWidget;
    if (!root)
        return nullptr;
    for (Widget *child : root->children()) {
        auto *view = dynamic_cast<InstrumentView *>(child);
        if (view && view->m_focus && view->instrument() && !view->instrument()->isInfoInstrument())
            return view;
    }
    return nullptr;
}

// The preset name is always stored; class and group are stored only when a view has the focus, the
// group only when its instrument has one.
void MeasuringScreen::saveInstrumentFocus()
{
    if (!instrumentsApp)
        return;
    InstrumentFocus &focus = instrumentsApp->instrumentFocus();
    focus.setPreset(configManager.getPresetName());
    if (InstrumentView *view = getFocusInstrumentView()) {
        focus.setInstrumentClass(view->instrument()->getClassName());
        if (view->instrument()->getInstrumentGroup())
            focus.setGroup(groupName(view->instrument()));
    }
}

InstrumentView *MeasuringScreen::getSavedFocusInstrumentView() const
{
    Widget *root = instrumentRootWidget;
    if (!root || !instrumentsApp)
        return nullptr;
    const InstrumentFocus &focus = instrumentsApp->instrumentFocus();
    // A saved focus counts only while the preset name is unchanged. Then the first focusable view
    // whose class and group name match is returned, so two instruments of the same class in one
    // group resolve to the first.
    if (focus.preset() != configManager.getPresetName())
        return nullptr;
    for (Widget *child : root->children()) {
        auto *view = dynamic_cast<InstrumentView *>(child);
        if (view && view->isFocusable() && view->instrument()
            && view->instrument()->getClassName() == focus.instrumentClass()
            && groupName(view->instrument()) == focus.group())
            return view;
    }
    return nullptr;
}

// Same match as getSavedFocusInstrumentView, but over the loaded groups' instruments, so no view
// is needed and hidden instruments are found too.
Instrument *MeasuringScreen::getSavedFocusInstrument() const
{
    if (!instrumentsApp)
        return nullptr;
    const InstrumentFocus &focus = instrumentsApp->instrumentFocus();
    if (focus.preset() != configManager.getPresetName())
        return nullptr;
    for (PresetGroup *presetGroup : configManager.instrumentGroups()) {
        auto *group = dynamic_cast<InstrumentGroup *>(presetGroup);
        if (!group || group->name.getValue() != focus.group())
            continue;
        for (Instrument *instrument : group->getInstruments()) {
            if (instrument->getClassName() == focus.instrumentClass())
                return instrument;
        }
    }
    return nullptr;
}

void MeasuringScreen::recallPreset(const QString &name)
{
    HardwareLocker locker;
    // The focus is saved under the old preset's name before the new one loads, so it is restored
    // only if that preset comes back.
    saveInstrumentFocus();
    clearInstrumentScreen();
    configManager.load(name);
    // Clears the screen again, and with true calls configManager.load() once more before building.
    initInstrumentView(true);
}
