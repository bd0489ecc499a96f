#ifndef MENUBASE_MENUHOST_H
#define MENUBASE_MENUHOST_H

#include "utility/installable.h"

#include <QString>

class MenuScreen;

// What the menu toolkit asks of the layers above it: the application's menu
// mode and measuring screen, the focused instrument view, the preset
// manager's load, save and cancel, the board's sync state, the button areas
// and the touch calibration. The application installs its host at start-up;
// without one the menu acts on nothing outside itself.
class MenuHost : public Installable<MenuHost>
{
public:
    virtual ~MenuHost() = default;

    // The measuring screen exists (it is torn down while the menu is open).
    virtual bool hasMeasuringScreen() const = 0;
    // The global recursive hardware mutex, held while the screen is torn
    // down for the menu.
    virtual void lockHardware() = 0;
    virtual void unlockHardware() = 0;
    virtual void saveInstrumentFocus() = 0;
    virtual void clearInstrumentScreen() = 0;
    virtual void showNewMenu(bool menuMode) = 0;
    // Rebuilds the measuring screen and its control bars; leaves menu mode
    // when menuMode is false.
    virtual void initInstrumentView(bool menuMode, bool reloadConfig) = 0;
    // Refills and updates the instrument control bar.
    virtual void updateControlbar() = 0;

    // The focused instrument view: its number of control-bar slots (0 when
    // no view has the focus), whether it shows an instrument, and that
    // instrument's help name.
    virtual int focusedViewButtonCount() const = 0;
    virtual bool focusedViewHasInstrument() const = 0;
    virtual QString focusedInstrumentHelpName() const = 0;
    // The settings page of the instrument that matches the saved focus in
    // the reloaded preset; null when there is none. The caller owns it.
    virtual MenuScreen *createSavedFocusInstrumentMenu() = 0;

    // The preset manager: the current preset's name, reload it, save the
    // device settings and the preset (a restart or reboot that a changed
    // device setting needs goes through the board), and throw the changes
    // of the preset away.
    virtual QString presetName() const = 0;
    virtual void loadConfiguration() = 0;
    virtual bool saveConfiguration() = 0;
    virtual void cancelConfiguration() = 0;
    // The name the last saveConfiguration kept the preset's changes under
    // when it could not keep them under the preset's own name (a factory
    // preset stays as shipped); empty otherwise.
    virtual QString factoryChangesKeptAs() const = 0;

    // The configured sync reference is not locked.
    virtual bool hasSyncError() const = 0;

    virtual void addButtonArea(const void *owner, int x, int y, int width, int height) = 0;
    virtual void removeButtonArea(const void *owner) = 0;

    // A touch calibration asked for by the system pages; starting it clears
    // the request.
    virtual bool touchCalibrationRequested() const = 0;
    virtual void startTouchCalibration() = 0;
    // Sets or clears the request (the system pages' calibration button).
    virtual void requestTouchCalibration(bool requested) = 0;
};

#endif
