#ifndef TESTS_MENUBASE_FRAMEFIXTURE_H
#define TESTS_MENUBASE_FRAMEFIXTURE_H

#include "support/anonymousboardhost.h"
#include "support/menubench.h"
#include "support/tempboard.h"
#include "support/widgettree.h"

#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuhost.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/menuwindow.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// A page that logs its builds, its vetoes and its death.
class LogPage : public MenuScreen
{
public:
    // The log is held by reference and must outlive the page; the fixture's m_log does.
    LogPage(std::vector<std::string> &log, const std::string &name) : m_log(log), m_name(name) {}
    // The destructor logs too, so tests can see when the frame deletes a page.
    ~LogPage() override { m_log.push_back("delete " + m_name); }

    void show() override
    {
        m_log.push_back("show " + m_name);
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        finishContent();
    }
    QString getTitle() override { return QString::fromStdString(m_name); }
    QString getHelpName() override { return QString::fromStdString(m_name) + "Help"; }
    // Tests set m_valid, m_save, m_back and m_cancel to make the page refuse a step; the three
    // hooks below log each call.
    bool isPageValid() override { return m_valid; }
    bool onSave() override { return ask("onSave", m_save); }
    bool onBack() override { return ask("onBack", m_back); }
    bool onCancel() override { return ask("onCancel", m_cancel); }

    // Logs which hook was asked and on which page, then returns the answer the test set.
    bool ask(const std::string &what, bool answer)
    {
        m_log.push_back(what + " " + m_name);
        return answer;
    }

    std::vector<std::string> &m_log;
    std::string m_name;
    bool m_valid = true;
    bool m_save = true;
    bool m_back = true;
    bool m_cancel = true;
};

// The menu frame on the menu bench: real event queues, injected clock,
// frame stepper; the application and the menus around the toolkit are
// recorders.
class FrameFixture : public ::testing::Test
{
protected:
    class Host : public MenuHost
    {
    public:
        Host(std::vector<std::string> &log, MenuBench &bench) : m_log(log), m_bench(bench) {}
        // A measuring screen exists only while the Host holds a screen widget.
        bool hasMeasuringScreen() const override { return m_screen != nullptr; }
        void lockHardware() override { m_log.push_back("lock"); }
        void unlockHardware() override { m_log.push_back("unlock"); }
        void saveInstrumentFocus() override { m_log.push_back("save focus"); }
        void clearInstrumentScreen() override
        {
            m_log.push_back("clear screen");
            // The screen is removed as the bench's root before it is deleted, so the bench never
            // keeps a pointer to a deleted widget. Its children, such as a controlbar, go with it.
            if (m_bench.screenRoot() == m_screen)
                m_bench.setScreenRoot(nullptr);
            delete m_screen;
            m_screen = nullptr;
        }
        void showNewMenu(bool menuMode) override { m_log.push_back(menuMode ? "menu mode" : "screen mode"); }
        void initInstrumentView(bool menuMode, bool reload) override
        {
            m_log.push_back(std::string("init view ") + (menuMode ? "menu" : "screen") + (reload ? " reload" : ""));
        }
        void updateControlbar() override { m_log.push_back("update controlbar"); }
        int focusedViewButtonCount() const override { return m_buttonCount; }
        bool focusedViewHasInstrument() const override { return m_hasInstrument; }
        QString focusedInstrumentHelpName() const override { return "Ppm"; }
        MenuScreen *createSavedFocusInstrumentMenu() override
        {
            // A new page is returned only when an instrument is focused; otherwise null, and no
            // page opens.
            return m_hasInstrument ? new LogPage(m_log, "instrument") : nullptr;
        }
        QString presetName() const override { return m_preset; }
        void loadConfiguration() override { m_log.push_back("load configuration"); }
        bool saveConfiguration() override
        {
            m_log.push_back("save configuration");
            return true;
        }
        void cancelConfiguration() override { m_log.push_back("cancel configuration"); }
        QString factoryChangesKeptAs() const override { return QString(); }
        bool hasSyncError() const override { return m_syncError; }
        // Button areas are only logged; their coordinates are ignored.
        void addButtonArea(const void *, int, int, int, int) override { m_log.push_back("add area"); }
        void removeButtonArea(const void *) override { m_log.push_back("remove area"); }
        bool touchCalibrationRequested() const override { return m_calibrationRequested; }
        void startTouchCalibration() override
        {
            // Starting calibration clears the request, so it starts once for each request.
            m_calibrationRequested = false;
            m_log.push_back("start calibration");
        }
        void requestTouchCalibration(bool requested) override { m_calibrationRequested = requested; }

        std::vector<std::string> &m_log;
        MenuBench &m_bench;
        Widget *m_screen = nullptr;
        int m_buttonCount = 0;
        bool m_hasInstrument = false;
        // Any name other than "DEFAULT" counts as a user preset.
        QString m_preset = "MyPreset";
        bool m_syncError = false;
        bool m_calibrationRequested = false;
    };

    class Pages : public MenuPages
    {
    public:
        explicit Pages(std::vector<std::string> &log) : m_log(log) {}
        MenuScreen *createMainMenu() override { return new LogPage(m_log, "main"); }
        MenuScreen *createPresetsMenu(int mode) override
        {
            return new LogPage(m_log, "presets" + std::to_string(mode));
        }
        MenuScreen *createSystemMenuAtReference() override { return new LogPage(m_log, "system"); }
        MenuScreen *createHelpMenu(const QString &page, const QString &) override
        {
            return new LogPage(m_log, "help " + page.toStdString());
        }
        MenuScreen *createMenuLockMenu() override { return new LogPage(m_log, "lock"); }
        // Each lookup is recorded in m_looked, which is mutable because the method is const; a
        // page counts as present only when it is in m_present.
        bool isHelpPagePresent(const QString &page) const override
        {
            m_looked.push_back(page.toStdString());
            return m_present.count(page.toStdString()) > 0;
        }

        std::vector<std::string> &m_log;
        std::set<std::string> m_present;
        mutable std::vector<std::string> m_looked;
    };

    void SetUp() override
    {
        // The hosts must be installed before the frame is created, since the frame calls them.
        GlobalConfigHost::install(&m_configHost);
        MenuHost::install(&m_host);
        MenuPages::install(&m_pages);
        m_bench.createMenuFrame();
        // The frame starts in menu mode; tests of the instrument screen switch to screen mode.
        m_bench.showNewMenu(true);
    }

    void TearDown() override
    {
        // The Host's screen is deleted before the frame; after clearInstrumentScreen it is already
        // null.
        delete m_host.m_screen;
        m_bench.deleteMenuFrame();
        MenuPages::install(nullptr);
        MenuHost::install(nullptr);
        GlobalConfigHost::install(nullptr);
    }

    void runFrames(int count) { m_bench.runFrames(count); }

    // A touch, its release, and the frames until its events have run.
    void tapWidget(Widget *widget)
    {
        // One pixel inside the top-left corner, so the touch falls inside the widget.
        const int x = widget->getScreenX0() + 1;
        const int y = widget->getScreenY0() + 1;
        m_bench.postMousePressed(x, y);
        // A frame between press and release lets the press be handled on its own. The five frames
        // afterwards let the queued events run, including any rebuild they start.
        runFrames(1);
        m_bench.postMouseReleased(x, y);
        runFrames(5);
    }

    LogPage *push(const std::string &name)
    {
        // The frame takes the page and adds it to its history; the pointer is returned so the test
        // can set the page's answers.
        auto *page = new LogPage(m_log, name);
        menuFrame->showMenuScreenAndAddToHistory(page);
        return page;
    }

    std::string title() const { return menuFrame->m_menuWindow->m_title.toStdString(); }
    // The main buttons that are visible, with their texts.
    std::vector<std::string> mainButtons() const
    {
        std::vector<std::string> shown;
        // Order is save, back, cancel, help; hidden buttons are left out.
        for (MenuButton *button : {menuFrame->m_saveButton, menuFrame->m_backButton, menuFrame->m_cancelButton,
                                   menuFrame->m_helpButton}) {
            if (button->m_visible)
                shown.push_back(button->m_text.toStdString());
        }
        return shown;
    }
    void clearLog() { m_log.clear(); }

    // Members are built in declaration order, so the bench and the log exist before Host and Pages
    // take references to them.
    MenuBench m_bench;
    std::vector<std::string> m_log;
    // Device settings are read and written on a simulated board.
    TempBoard m_board;
    AnonymousBoardHost m_configHost;
    Host m_host{m_log, m_bench};
    Pages m_pages{m_log};
};

#endif
