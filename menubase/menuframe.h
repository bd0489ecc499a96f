#ifndef MENUBASE_MENUFRAME_H
#define MENUBASE_MENUFRAME_H

#include "menubase/activefieldhost.h"
#include "menubase/event.h"
#include "menubase/menupalette.h"
#include "view/widget.h"

#include <vector>

class MenuButton;
class MenuScreen;
class MenuToolbar;
class MenuWindow;

// The one full-screen container of the menu: the window of the active page
// above the local toolbar (the page's own buttons) and the main toolbar
// (Save, Back, Cancel, Help); the history stack of pages, of which the top
// one is shown; and the palette every menu widget reads. Every step that
// changes the visible page or leaves the menu is posted and runs after the
// event that asked for it.
class MenuFrame : public Widget, public MenuPalette, public ActiveFieldHost
{
public:
    using MenuFrameEvent = MemberEvent<MenuFrame>;
    using MenuFrameIntEvent = MemberIntEvent<MenuFrame>;

    // Full screen; installs itself as the palette of the menu widgets and
    // as the page mechanism of their field buttons.
    MenuFrame();
    ~MenuFrame() override;

    // Builds the widget tree; once, after menuFrame points to the frame.
    void init();
    void paint(QPainter *painter) override;
    // Closes the active page's open field: clears it and rebuilds the page.
    bool closeActiveField() override;

    // The history stack; the frame owns the pages on it.
    MenuScreen *getActiveMenuScreen() const;
    void addToHistory(MenuScreen *page);
    // Deletes the top page, unless it is the only one.
    void deleteLastMenu();
    void removeMenuScreens();
    bool isAllPageValid() const;
    void updateMainButtons();

    void showMenuScreen(MenuScreen *page);
    void showMenuScreenAndAddToHistory(MenuScreen *page);
    void showMenuWithMenuLock(MenuScreen *page, bool withLock);
    void showMenuScreenImpl(MenuScreen *page);

    void closeMenu();
    void closeMenuImpl();
    // Deletes the content and every stacked page, without saving.
    void discardMenuScreens();
    void closeMenuWithRebootQuestion();

    void onSaveButton();
    void onBackButton();
    void onCancelButton();
    void onHelpButton();
    void onSaveButtonImpl();
    void onBackButtonImpl();
    void onCancelButtonImpl();

    MenuButton *createLocalToolbarButton();
    void deselectAllLocalToolbarButtons();

    MenuButton *m_saveButton;
    MenuButton *m_backButton;
    MenuButton *m_cancelButton;
    MenuButton *m_helpButton;
    MenuWindow *m_menuWindow;
    MenuToolbar *m_mainToolbar;
    MenuToolbar *m_localToolbar;
    std::vector<MenuScreen *> m_menuScreens;
    std::vector<MenuButton *> m_localToolbarButtons;

private:
    bool isOnStack(const MenuScreen *page) const;
    // Deletes the widgets of the window's content; every page on the stack
    // forgets its pointers into them first.
    void clearContent();
    void startRequestedCalibration();
    void showSavedAs(const QString &preset, const QString &savedAs);
};

// The one menu frame; set by start-up before MenuFrame::init.
extern MenuFrame *menuFrame;

// Navigation events; each acts on the global menu frame.
class ShowMenuScreenEvent : public Event
{
public:
    explicit ShowMenuScreenEvent(MenuScreen *page) : m_page(page) {}
    void process() override;

    MenuScreen *m_page;
};

class CloseMenuEvent : public Event
{
public:
    void process() override;
};

class SaveMenuEvent : public Event
{
public:
    void process() override;
};

class BackMenuEvent : public Event
{
public:
    void process() override;
};

class CancelMenuEvent : public Event
{
public:
    void process() override;
};

#endif
