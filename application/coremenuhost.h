#ifndef APPLICATION_COREMENUHOST_H
#define APPLICATION_COREMENUHOST_H

#include "menubase/menuhost.h"

// The application's answers to the menu toolkit: menu mode, the hardware
// mutex, the button areas, the focused view, the rebuild of the measuring screen, the preset
// manager's reload, save and cancel, the saving of the device settings, the
// FPGA's sync state and the touch calibration.
class CoreMenuHost : public MenuHost
{
public:
    bool hasMeasuringScreen() const override;
    void lockHardware() override;
    void unlockHardware() override;
    void saveInstrumentFocus() override;
    void clearInstrumentScreen() override;
    void showNewMenu(bool menuMode) override;
    void initInstrumentView(bool menuMode, bool reloadConfig) override;
    void updateControlbar() override;
    int focusedViewButtonCount() const override;
    bool focusedViewHasInstrument() const override;
    QString focusedInstrumentHelpName() const override;
    MenuScreen *createSavedFocusInstrumentMenu() override;
    QString presetName() const override;
    void loadConfiguration() override;
    // Saves the preset, then the device settings when they changed; a
    // restart or reboot they need goes through the device settings' host
    // (the board's programs).
    bool saveConfiguration() override;
    void cancelConfiguration() override;
    QString factoryChangesKeptAs() const override;
    bool hasSyncError() const override;
    void addButtonArea(const void *owner, int x, int y, int width, int height) override;
    void removeButtonArea(const void *owner) override;
    bool touchCalibrationRequested() const override;
    void startTouchCalibration() override;
    void requestTouchCalibration(bool requested) override;

private:
    bool m_touchCalibrationRequested = false;
};

#endif
