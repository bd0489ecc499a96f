#ifndef TESTS_MENU_SYSTEMPAGESFIXTURE_H
#define TESTS_MENU_SYSTEMPAGESFIXTURE_H

#include "menudevice.h"
#include "menusettings.h"

#include "support/menubench.h"
#include "support/tempboard.h"
#include "support/widgettree.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "menu/systemmenupages.h"
#include "menubase/button.h"
#include "menubase/controlbar.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuhost.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/menutoolbar.h"
#include "menubase/menuwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The menu frame with the system pages on the menu bench, on a simulated
// unit (MenuDevice): touches go through the real input queue and the
// bench's frame stepper; the measuring screen is a control bar, whose Menu
// key opens the main menu.
class SystemPagesFixture : public ::testing::Test
{
protected:
    // The application's side of the menu, with the preset manager itself.
    class Host : public MenuHost
    {
    public:
        bool hasMeasuringScreen() const override { return m_screen != nullptr; }
        void lockHardware() override {}
        void unlockHardware() override {}
        // The focus is the instrument of that class in the group of that
        // name, found again after the preset's reload.
        void saveInstrumentFocus() override {}
        explicit Host(MenuBench &bench) : m_bench(bench) {}
        void clearInstrumentScreen() override
        {
            if (m_bench.screenRoot() == m_screen)
                m_bench.setScreenRoot(nullptr);
            delete m_screen;
            m_screen = nullptr;
        }
        void showNewMenu(bool menuMode) override { m_bench.showNewMenu(menuMode); }
        void initInstrumentView(bool menuMode, bool) override
        {
            m_bench.showNewMenu(menuMode);
            m_log.push_back(menuMode ? "menu" : "screen");
        }
        void updateControlbar() override {}
        // The keys of the focused view: m_keySlots when set, else 5 while
        // the focus is on an instrument.
        int focusedViewButtonCount() const override { return m_keySlots ? m_keySlots : focusedInstrument() ? 5 : 0; }
        bool focusedViewHasInstrument() const override { return focusedInstrument() != nullptr; }
        QString focusedInstrumentHelpName() const override { return QString(); }
        MenuScreen *createSavedFocusInstrumentMenu() override
        {
            Instrument *instrument = focusedInstrument();
            return instrument ? instrument->createMenu() : nullptr;
        }
        Instrument *focusedInstrument() const
        {
            for (PresetGroup *preset : configManager.instrumentGroups()) {
                auto *group = dynamic_cast<InstrumentGroup *>(preset);
                if (!group || group->name.getValue() != m_focusGroup)
                    continue;
                for (Instrument *instrument : group->getInstruments())
                    if (instrument->getClassName() == m_focusClass)
                        return instrument;
            }
            return nullptr;
        }
        QString presetName() const override { return configManager.getPresetName(); }
        void loadConfiguration() override { configManager.load(); }
        bool saveConfiguration() override
        {
            globalConfig.save();
            return configManager.save();
        }
        QString factoryChangesKeptAs() const override { return configManager.factoryChangesKeptAs(); }
        void cancelConfiguration() override
        {
            configManager.onCancel();
            globalConfig.load();
        }
        bool hasSyncError() const override { return false; }
        void addButtonArea(const void *, int, int, int, int) override {}
        void removeButtonArea(const void *) override {}
        bool touchCalibrationRequested() const override { return m_calibration; }
        void startTouchCalibration() override
        {
            m_calibration = false;
            m_log.push_back("calibration");
        }
        void requestTouchCalibration(bool requested) override { m_calibration = requested; }

        MenuBench &m_bench;
        Widget *m_screen = nullptr;
        bool m_calibration = false;
        QString m_focusGroup;
        QString m_focusClass;
        int m_keySlots = 0;
        std::vector<std::string> m_log;
    };

    void SetUp() override
    {
        buildMenuItemListsOnce();
        m_device = std::make_unique<MenuDevice>(m_board.dir());
        MenuHost::install(&m_host);
        installSystemMenuPages();
        m_bench.createMenuFrame();
    }

    void TearDown() override
    {
        m_host.clearInstrumentScreen();
        m_bench.deleteMenuFrame();
        MenuPages::install(nullptr);
        MenuHost::install(nullptr);
        m_device.reset();
    }

    void runFrames(int count) { m_bench.runFrames(count); }

    // The measuring screen's control bar, and a touch on its Menu key.
    void openMainMenu()
    {
        showControlbar();
        tapText(m_host.m_screen, "Menu");
    }
    // The measuring screen with its control bar shown for good.
    void showControlbar()
    {
        globalConfig.ControlbarMode.setValue(ControlbarModePermanent);
        m_bench.showNewMenu(false);
        m_host.m_screen = new Widget(0, 0, 480, 272, nullptr);
        auto *bar = new Controlbar(0, 212, 480, 60, m_host.m_screen);
        bar->addMainActions();
        bar->update();
        m_bench.setScreenRoot(m_host.m_screen);
    }

    // A touch and its release on the widget, and the frames until its events
    // have run.
    void tapWidget(Widget *widget)
    {
        const int x = widget->getScreenX0() + widget->getWidth() / 2;
        const int y = widget->getScreenY0() + widget->getHeight() / 2;
        m_bench.postMousePressed(x, y);
        runFrames(1);
        m_bench.postMouseReleased(x, y);
        runFrames(6);
    }
    // The first visible button with the text below the root (the frame by
    // default).
    MenuButton *button(const std::string &text, Widget *root = nullptr)
    {
        for (MenuButton *candidate : findWidgets<MenuButton>(root ? root : menuFrame)) {
            if (candidate->m_text.toStdString() == text && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }
    void tapText(Widget *root, const std::string &text);
    void tap(const std::string &text) { tapText(menuFrame, text); }
    // Types the text on the open keyboard of the detail area.
    void type(const std::string &text);

    std::string title() const { return menuFrame->m_menuWindow->m_title.toStdString(); }
    std::vector<std::string> texts(Widget *root) const
    {
        std::vector<std::string> found;
        for (MenuButton *candidate : findWidgets<MenuButton>(root)) {
            if (candidate->isVisible() && !candidate->m_text.isEmpty())
                found.push_back(candidate->m_text.toStdString());
        }
        return found;
    }
    std::vector<std::string> mainList() const { return texts(activePage()->m_mainList); }
    std::vector<std::string> detail() const { return texts(activePage()->m_detailContent); }
    std::vector<std::string> localToolbar() const { return texts(menuFrame->m_localToolbar); }
    std::vector<std::string> mainButtons() const { return texts(menuFrame->m_mainToolbar); }
    std::vector<std::string> content() const { return texts(menuFrame->m_menuWindow->m_content); }
    MenuScreen *activePage() const { return menuFrame->getActiveMenuScreen(); }

    MenuBench m_bench;
    TempBoard m_board;
    std::unique_ptr<MenuDevice> m_device;
    Host m_host{m_bench};
};

inline void SystemPagesFixture::tapText(Widget *root, const std::string &text)
{
    MenuButton *target = button(text, root);
    if (!target) {
        // The control bar's keys are buttons of their own kind.
        for (Button *key : findWidgets<Button>(root)) {
            if (key->m_text.toStdString() == text) {
                tapWidget(key);
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << text << "\"";
        return;
    }
    tapWidget(target);
}

#endif
