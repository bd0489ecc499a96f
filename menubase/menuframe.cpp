/*
 * Drives the menu's full-screen frame: init builds the content window and a row holding the local
 * and main toolbars, and wires Save, Back, Cancel and Help to member handlers. Pages live on
 * m_menuScreens, whose back is the active page, and the frame deletes the pages it pops or
 * discards. Handlers and show or close requests do not act at once: they post an event through the
 * EventSink, and that event's process later calls the matching Impl method on the global
 * menuFrame. showMenuScreenImpl rebuilds the button texts, the content and the layout from a page,
 * and page widgets are always cleared before pages are deleted.
 */
#include "menubase/menuframe.h"

#include "config/globalconfig.h"
#include "menubase/eventsink.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuhost.h"
#include "menubase/menumetrics.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/menutoolbar.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "menubase/rebootquestionevent.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

// The frame the navigation events act on; while it is null each event's process does nothing.
MenuFrame *menuFrame = nullptr;

namespace {

// Corner size, in pixels, of the frame's rounded background panel.
const int frameCorner = 18;

// Queues the event for later processing; with no EventSink installed the event is dropped and
// nothing happens.
void post(const EventPtr &event)
{
    if (EventSink *sink = EventSink::instance())
        sink->postEvent(event);
}

} // namespace

MenuFrame::MenuFrame()
    : Widget(0, 0, screenWidth, screenHeight, nullptr),
      m_saveButton(nullptr),
      m_backButton(nullptr),
      m_cancelButton(nullptr),
      m_helpButton(nullptr),
      m_menuWindow(nullptr),
      m_mainToolbar(nullptr),
      m_localToolbar(nullptr)
{
    // Installed before init builds any widget, so every widget created there reads this frame's
    // palette rather than the default one.
    MenuPalette::install(this);
    ActiveFieldHost::install(this);
}

MenuFrame::~MenuFrame()
{
    // Uninstalls only while still the installed instance, so this frame never clears a
    // registration that belongs to another object.
    if (MenuPalette::instance() == this)
        MenuPalette::install(nullptr);
    if (ActiveFieldHost::instance() == this)
        ActiveFieldHost::install(nullptr);
}

// Returns false with an empty stack; otherwise rebuilds the top page through showThis with no
// field open.
bool MenuFrame::closeActiveField()
{
    MenuScreen *page = getActiveMenuScreen();
    if (!page)
        return false;
    page->m_activeField = nullptr;
    page->showThis();
    return true;
}

void MenuFrame::init()
{
    m_menuWindow = new MenuWindow(this);
    auto *toolbarRow = new Group(this);
    // In a portrait rotation the two toolbars stack vertically; otherwise they sit side by side,
    // the local toolbar first.
    LayoutManager *rowLayout = isPortraitRotation(screenRotation)
                                   ? static_cast<LayoutManager *>(new VerticalLayout(6, 6, 6, 6))
                                   : static_cast<LayoutManager *>(new HorizontalLayout(6, 6, 6, 6));
    // Drops the row's own left and right border while keeping its 6-pixel top and bottom.
    rowLayout->m_left = 0;
    rowLayout->m_right = 0;
    toolbarRow->setLayout(rowLayout);
    m_localToolbar = new MenuToolbar(toolbarRow);
    m_mainToolbar = new MenuToolbar(toolbarRow);

    // Pairs a pointer-to-member field with its label and handler, so one loop builds all four main
    // buttons.
    struct MainButton
    {
        MenuButton *MenuFrame::*field;
        const char *text;
        void (MenuFrame::*handler)();
    };
    // Texts are only marked for translation here; menuText translates each when its button is
    // made.
    static const MainButton mainButtons[] = {
        {&MenuFrame::m_saveButton, QT_TRANSLATE_NOOP("Menu", "Save"), &MenuFrame::onSaveButton},
        {&MenuFrame::m_backButton, QT_TRANSLATE_NOOP("Menu", "Back"), &MenuFrame::onBackButton},
        {&MenuFrame::m_cancelButton, QT_TRANSLATE_NOOP("Menu", "Cancel"), &MenuFrame::onCancelButton},
        {&MenuFrame::m_helpButton, QT_TRANSLATE_NOOP("Menu", "Help"), &MenuFrame::onHelpButton},
    };
    for (const MainButton &button : mainButtons) {
        // Stores the new button through the member pointer, then registers a MenuFrameEvent that
        // calls the handler on this frame for each press.
        this->*button.field = new MenuButton(m_mainToolbar, menuText(button.text));
        (this->*button.field)->m_pressedEvents.addEvent(MenuFrameEvent::createEvent(this, button.handler));
    }

    // The frame's own layout is set once all children exist, then laid out and painted once.
    setLayout(new VerticalLayout(6, 6, 6, 6));
    doLayout();
    repaint();
}

void MenuFrame::paint(QPainter *painter)
{
    const int w = getWidth();
    const int h = getHeight();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // When the clip lies wholly in the panel's plain middle only those parts are filled and the
    // path work is skipped.
    if (fillPlainPanelMiddle(painter, QRect(0, 0, w, h), frameCorner, m_backgroundColor))
        return;
    painter->fillRect(QRect(0, 0, w, h), Qt::black);
    // The screen corners stay black outside the rounded panel.
    const QPainterPath path = roundedOutline(0, 0, w, h, frameCorner);
    painter->fillPath(path, m_backgroundColor);
}

// --- the history stack --------------------------------------------------------

MenuScreen *MenuFrame::getActiveMenuScreen() const
{
    // The top of the stack is the active page; null when the stack is empty.
    return m_menuScreens.empty() ? nullptr : m_menuScreens.back();
}

void MenuFrame::addToHistory(MenuScreen *page)
{
    // No check for null or duplicates; the frame owns the page from here on.
    m_menuScreens.push_back(page);
}

void MenuFrame::deleteLastMenu()
{
    // The root page is never removed here, so with 0 or 1 pages nothing happens.
    if (m_menuScreens.size() < 2)
        return;
    // Popped before the delete, so the stack never holds the deleted pointer.
    MenuScreen *page = m_menuScreens.back();
    m_menuScreens.pop_back();
    delete page;
}

void MenuFrame::removeMenuScreens()
{
    // Keeps only the bottom page on the stack.
    if (!m_menuScreens.empty())
        m_menuScreens.resize(1);
}

bool MenuFrame::isAllPageValid() const
{
    // Stops at the first page whose isPageValid fails; true for an empty stack.
    for (MenuScreen *page : m_menuScreens) {
        if (!page->isPageValid())
            return false;
    }
    return true;
}

void MenuFrame::updateMainButtons()
{
    if (MenuScreen *page = getActiveMenuScreen())
        page->updateMainButtons();
}

bool MenuFrame::isOnStack(const MenuScreen *page) const
{
    for (const MenuScreen *entry : m_menuScreens) {
        if (entry == page)
            return true;
    }
    return false;
}

// --- showing pages ---------------------------------------------------------------

void MenuFrame::showMenuScreen(MenuScreen *page)
{
    // Only posts; showMenuScreenImpl runs later and ignores the page unless it is still on the
    // stack by then.
    post(std::make_shared<ShowMenuScreenEvent>(page));
}

void MenuFrame::showMenuScreenAndAddToHistory(MenuScreen *page)
{
    // A null page, as a MenuPages factory may return, is neither shown nor pushed.
    if (!page)
        return;
    // Posting before the push is harmless: the push happens now, before the posted event runs, so
    // isOnStack finds the page.
    showMenuScreen(page);
    addToHistory(page);
}

void MenuFrame::showMenuWithMenuLock(MenuScreen *page, bool withLock)
{
    MenuButton *const buttons[] = {m_saveButton, m_backButton, m_cancelButton, m_helpButton};
    for (MenuButton *button : buttons)
        button->setVisible(true);
    for (MenuButton *button : buttons)
        button->mouseReleased(0, 0);
    showMenuScreenAndAddToHistory(page);
    MenuPages *pages = MenuPages::instance();
    // With the lock requested and a non-zero MenuLockPin, the lock page goes on top of page, so
    // its show event is posted after page's and it ends up shown.
    if (withLock && int(globalConfig.MenuLockPin.getValue()) != 0 && pages)
        showMenuScreenAndAddToHistory(pages->createMenuLockMenu());
}

void MenuFrame::clearContent()
{
    // Every page drops its widget pointers first, because removeAllChildren deletes the widgets
    // those pointers refer to.
    for (MenuScreen *page : m_menuScreens)
        page->forgetWidgets();
    m_menuWindow->m_content->removeAllChildren();
}

void MenuFrame::showMenuScreenImpl(MenuScreen *page)
{
    // A show queued for a page that was taken off the stack meanwhile (a
    // Back in the same pass) would reach a deleted page.
    if (!isOnStack(page))
        return;
    // The old page's local buttons are destroyed by removeAllChildren below, so their list is
    // emptied first.
    m_localToolbarButtons.clear();
    m_saveButton->setText(page->getSaveText());
    m_cancelButton->setText(page->getCancelText());
    m_backButton->setText(page->getBackText());
    m_localToolbar->removeAllChildren();
    clearContent();
    m_menuWindow->m_title = page->getTitle();
    // show fills the content area and may add local buttons through createLocalToolbarButton.
    page->show();
    // When the page added no local button, an invisible empty one is added so the local toolbar
    // always has a child.
    if (m_localToolbar->children().empty()) {
        auto *placeholder = new MenuButton(m_localToolbar, QString());
        placeholder->setVisible(false);
    }
    doLayout();
    // Layout runs first so weighButtons works on laid-out buttons; a true result asks for a second
    // pass.
    if (m_localToolbar->weighButtons())
        doLayout();
    repaint();
    // Main-button state is refreshed last, from the page now on top.
    updateMainButtons();
}

// --- leaving the menu ---------------------------------------------------------------

void MenuFrame::closeMenu()
{
    post(std::make_shared<CloseMenuEvent>());
}

void MenuFrame::closeMenuImpl()
{
    // Pages go before the instrument view is rebuilt; false leaves menu mode and true asks for a
    // configuration reload.
    discardMenuScreens();
    if (MenuHost *host = MenuHost::instance())
        host->initInstrumentView(false, true);
}

void MenuFrame::discardMenuScreens()
{
    // Swapped into a local first, so m_menuScreens is already empty before any page is touched.
    std::vector<MenuScreen *> pages;
    pages.swap(m_menuScreens);
    // The content goes first, while every page can still forget its
    // pointers into it.
    for (MenuScreen *page : pages)
        page->forgetWidgets();
    m_menuWindow->m_content->removeAllChildren();
    for (MenuScreen *page : pages)
        delete page;
}

void MenuFrame::startRequestedCalibration()
{
    MenuHost *host = MenuHost::instance();
    if (host && host->touchCalibrationRequested())
        host->startTouchCalibration();
}

void MenuFrame::closeMenuWithRebootQuestion()
{
    // Runs before needsRestart and needsReboot are read below.
    globalConfig.testRestartReboot();
    if (!globalConfig.needsRestart && !globalConfig.needsReboot) {
        MenuHost *host = MenuHost::instance();
        const QString preset = host ? host->presetName() : QString();
        // A save that kept the changes under another name keeps the menu open on a message; a
        // failed save still closes the menu.
        if (host && host->saveConfiguration() && !host->factoryChangesKeptAs().isEmpty()) {
            showSavedAs(preset, host->factoryChangesKeptAs());
            return;
        }
        closeMenu();
        // A calibration requested from the system pages starts only after the close has been
        // posted.
        startRequestedCalibration();
        return;
    }
    // With a restart or reboot needed, a Save/Cancel question page is pushed instead, carrying its
    // answer in a RebootQuestionEvent.
    auto question = std::make_shared<RebootQuestionEvent>();
    auto *page = new QuestionMenu(
        question, menuText(QT_TRANSLATE_NOOP("Menu", "Your configuration changes require a system reboot.\n"
                                                     "Press \"Save\" to continue or \"Cancel\" to abort changes")));
    page->m_saveCancelMode = true;
    showMenuScreenAndAddToHistory(page);
}

// Says, as the only page left, under which name the changes were kept; its
// OK leaves the menu as Save does (nothing is left to save then).
void MenuFrame::showSavedAs(const QString &preset, const QString &savedAs)
{
    // Every page is discarded first, so the message is the only page and its Back falls through to
    // the save path.
    discardMenuScreens();
    auto *page = new MessageMenu(
        menuText(QT_TRANSLATE_NOOP("Menu", "%1 is a factory preset and stays as shipped.\n"
                                           "Your changes are saved as the preset %2."))
            .arg(preset, savedAs));
    page->setButtonType(2);
    showMenuScreenAndAddToHistory(page);
}

// --- main buttons ---------------------------------------------------------------------

void MenuFrame::onSaveButton()
{
    MenuScreen *page = getActiveMenuScreen();
    // The page can refuse by returning false from onSave; otherwise the work runs later from
    // SaveMenuEvent, as with Back and Cancel below.
    if (page && page->onSave())
        post(std::make_shared<SaveMenuEvent>());
}

void MenuFrame::onBackButton()
{
    MenuScreen *page = getActiveMenuScreen();
    if (page && page->onBack())
        post(std::make_shared<BackMenuEvent>());
}

void MenuFrame::onCancelButton()
{
    MenuScreen *page = getActiveMenuScreen();
    if (page && page->onCancel())
        post(std::make_shared<CancelMenuEvent>());
}

void MenuFrame::onHelpButton()
{
    MenuScreen *page = getActiveMenuScreen();
    MenuPages *pages = MenuPages::instance();
    if (!page || !pages)
        return;
    const QString helpName = page->getHelpName();
    const QString folder = page->getHelpFolder();
    QString name;
    // An open field's own help name is preferred; an empty one falls back to the page's help name.
    if (page->m_activeField)
        name = page->getFieldHelpName(page->m_activeField);
    if (name.isEmpty())
        name = helpName;
    QString path = folder + QLatin1Char('/') + name + QLatin1String(".html");
    // A missing field help file falls back to the page's help file, unless HelpDebug is set, which
    // keeps the missing path.
    if (!pages->isHelpPagePresent(path) && !globalConfig.HelpDebug.value)
        path = folder + QLatin1Char('/') + helpName + QLatin1String(".html");
    showMenuScreenAndAddToHistory(pages->createHelpMenu(path, QString()));
}

void MenuFrame::onSaveButtonImpl()
{
    closeMenuWithRebootQuestion();
}

void MenuFrame::onBackButtonImpl()
{
    // With only the root page left, Back acts as Save and leaves the menu through the save path.
    if (m_menuScreens.size() < 2) {
        onSaveButton();
        return;
    }
    deleteLastMenu();
    // The page below the deleted one is still on the stack, so its posted show is accepted.
    if (MenuScreen *page = getActiveMenuScreen())
        showMenuScreen(page);
}

void MenuFrame::onCancelButtonImpl()
{
    // The reload deletes every instrument and group the pages point to:
    // the pages and their widgets go first.
    discardMenuScreens();
    if (MenuHost *host = MenuHost::instance())
        host->cancelConfiguration();
    // The global configuration is reloaded after the host cancels, and only then is the close
    // posted.
    globalConfig.load();
    closeMenu();
}

// --- local toolbar -------------------------------------------------------------------

MenuButton *MenuFrame::createLocalToolbarButton()
{
    // Tracked for deselectAllLocalToolbarButtons; the list is emptied on each page show, when the
    // toolbar's children are removed.
    auto *button = new MenuButton(m_localToolbar, QString());
    m_localToolbarButtons.push_back(button);
    return button;
}

void MenuFrame::deselectAllLocalToolbarButtons()
{
    for (MenuButton *button : m_localToolbarButtons) {
        button->setSelected(false);
        button->repaint();
    }
}

// --- navigation events ------------------------------------------------------------------

void ShowMenuScreenEvent::process()
{
    // Runs from the event queue after the posting call has returned.
    if (menuFrame)
        menuFrame->showMenuScreenImpl(m_page);
}

void CloseMenuEvent::process()
{
    if (menuFrame)
        menuFrame->closeMenuImpl();
}

void SaveMenuEvent::process()
{
    if (menuFrame)
        menuFrame->onSaveButtonImpl();
}

void BackMenuEvent::process()
{
    if (menuFrame)
        menuFrame->onBackButtonImpl();
}

void CancelMenuEvent::process()
{
    if (menuFrame)
        menuFrame->onCancelButtonImpl();
}
