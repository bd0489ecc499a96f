/*
 * Builds and runs the measuring screen's soft-key bar. update asks getButtonCount how many keys to
 * show and lays the actions out in pages of slots with buildSlots. It then makes one key per slot
 * of the current page, sized by shareByNeed, and redraws the background sprite that
 * paintUpdateFramebuffer draws. Key presses post member events that call the handlers. The menu
 * handlers first call showMenu, which deletes the bar under the hardware lock, and then push a
 * page through pushWithLock. m_pageStart indexes the first slot of the shown page, and onMore
 * steps it a page at a time.
 */
#include "menubase/controlbar.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/disabledemoquestionevent.h"
#include "menubase/menuframe.h"
#include "menubase/menuhost.h"
#include "menubase/menumetrics.h"
#include "menubase/menupages.h"
#include "menubase/menupalette.h"
#include "menubase/questionmenu.h"
#include "menubase/sharebyneed.h"
#include "view/imagesprite.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

// buildSlots finds the Close action by this exact, untranslated button text.
const QString closeText = QStringLiteral("Close");

// Colour-scheme roles of the bar.
const int backgroundRole = 0;
const int panelRole = 1;
const int outlineRole = 2;

// Holds the global hardware mutex, when the application has one.
class HardwareLock
{
public:
    // A null host takes no lock and releases none. Copying is deleted so that each lock is
    // released once.
    explicit HardwareLock(MenuHost *host) : m_host(host)
    {
        if (m_host)
            m_host->lockHardware();
    }
    ~HardwareLock()
    {
        if (m_host)
            m_host->unlockHardware();
    }
    HardwareLock(const HardwareLock &) = delete;
    HardwareLock &operator=(const HardwareLock &) = delete;

private:
    MenuHost *m_host;
};

// Does nothing without a menu frame or with a null page.
void pushWithLock(MenuScreen *page, bool withLock)
{
    if (menuFrame && page)
        menuFrame->showMenuWithMenuLock(page, withLock);
}

MenuPages *pages()
{
    return MenuPages::instance();
}

} // namespace

// Example, 800 by 480 lying: the actions bar spans x 0 to 401 (width 402) and the main bar spans x
// 399 to 799 (width 401), both at y 420.
ControlbarPlaces controlbarPlaces(int width, int height, bool portrait)
{
    if (portrait)
        return {QRect(0, height - 2 * controlbarHeight, width, controlbarHeight),
                QRect(0, height - controlbarHeight, width, controlbarHeight)};
    const int half = width / 2;
    return {QRect(0, height - controlbarHeight, half + 2, controlbarHeight),
            QRect(half - 1, height - controlbarHeight, half + 1, controlbarHeight)};
}

Controlbar::Controlbar(int x, int y, int width, int height, Widget *parent)
    : Widget(x, y, width, height, parent), m_background(nullptr), m_pageStart(0)
{
    m_visible = globalConfig.isControlbarPermanent();
    m_moreAction = newAction(QT_TRANSLATE_NOOP("Settings", "More"), &Controlbar::onMore);
    m_messageAction = newAction(QString(), &Controlbar::onMessageButton);
    m_messageAction->m_messageButton = true;
    // Registered in every mode: outside a button area a touch press is left
    // to the gesture decoder and never reaches the bar's keys.
    if (MenuHost *host = MenuHost::instance())
        host->addButtonArea(this, x, y, width, height);
}

Controlbar::~Controlbar()
{
    if (MenuHost *host = MenuHost::instance())
        host->removeButtonArea(this);
    delete m_background;
}

std::shared_ptr<Action> Controlbar::newAction(const QString &label, void (Controlbar::*handler)())
{
    // The pressed event binds the handler to this bar, so withdrawing the events that refer to the
    // bar also drops this one.
    auto action = std::make_shared<Action>(nullptr, QString(), label);
    action->addPressedEvent(ControlbarEvent::createEvent(this, handler));
    return action;
}

void Controlbar::paintUpdateFramebuffer()
{
    if (m_background)
        m_background->draw(getScreenX0(), getScreenY0());
}

void Controlbar::resetActions()
{
    m_actions.clear();
    removeAllChildren();
}

void Controlbar::addMainActions()
{
    resetActions();
    struct MainAction
    {
        const char *label;
        void (Controlbar::*handler)();
    };
    static const MainAction mainActions[] = {
        {QT_TRANSLATE_NOOP("Menu", "Edit\nInstrument"), &Controlbar::onEditInstrument},
        {QT_TRANSLATE_NOOP("Menu", "Load\nPreset"), &Controlbar::onLoadPreset},
        {QT_TRANSLATE_NOOP("Menu", "Menu"), &Controlbar::onMenu},
        {QT_TRANSLATE_NOOP("Menu", "Help"), &Controlbar::onHelp},
    };
    for (const MainAction &main : mainActions) {
        // In demo mode only the Help key's text changes; the key still runs onHelp.
        const bool demoHelp = main.handler == &Controlbar::onHelp && globalConfig.Demo.value;
        const QString label = demoHelp ? menuText(QT_TRANSLATE_NOOP("Menu", "Help\nDemo")) : menuText(main.label);
        m_actions.push_back(newAction(label, main.handler));
    }
}

int Controlbar::getButtonCount()
{
    MenuHost *host = MenuHost::instance();
    // A focused view that asks for keys decides the count. Otherwise there is one key per action,
    // or controlbarSlots when there are no actions.
    const int viewCount = host ? host->focusedViewButtonCount() : 0;
    if (viewCount > 0)
        return viewCount;
    return m_actions.empty() ? controlbarSlots : int(m_actions.size());
}

void Controlbar::buildSlots(int n)
{
    // Slots are laid out page after page, n to a page, and a null slot is an empty key. The first
    // action whose text is Close is held back for the end of each page; any later Close actions
    // are dropped.
    m_slots.clear();
    if (n <= 0)
        return;
    std::shared_ptr<Action> close;
    std::vector<std::shared_ptr<Action>> regular;
    for (const std::shared_ptr<Action> &action : m_actions) {
        if (action->getButtonText() != closeText)
            regular.push_back(action);
        else if (!close)
            close = action;
    }
    // More is needed when all actions, Close included, outnumber the slots left after Close.
    // Example: n is 6 with eight plain actions and no Close. Page one is actions 0 to 4 and More;
    // page two is actions 5 to 7, two empty keys and More, so m_slots holds 12. With both Close
    // and More, each page holds four actions, then Close, then More.
    const int freeSlots = close ? n - 1 : n;
    const bool more = int(m_actions.size()) > freeSlots;
    size_t next = 0;
    // Returns null once the plain actions run out, which pads the last page with empty keys.
    const auto takeNext = [&]() { return next < regular.size() ? regular[next++] : std::shared_ptr<Action>(); };
    do {
        const size_t placedBefore = next;
        for (int s = 0; s < n; ++s) {
            if (s == n - 1)
                m_slots.push_back(more ? m_moreAction : close ? close : takeNext());
            else if (s == n - 2 && close && more)
                m_slots.push_back(close);
            else
                m_slots.push_back(takeNext());
        }
        // A bar with too few slots for Close and More places no action on a
        // page; it keeps that one page instead of paging for ever.
        if (next == placedBefore)
            break;
    } while (next < regular.size());
}

void Controlbar::update()
{
    removeAllChildren();
    int n = getButtonCount();
    if (!m_messageText.isEmpty()) {
        resetActions();
        m_messageAction->m_label.setValue(m_messageText);
        m_actions.push_back(m_messageAction);
        n = 1;
    }
    const int w = getWidth();
    const int h = getHeight();
    buildSlots(n);
    if (n > 0) {
        std::vector<Button *> keys;
        std::vector<int> needs;
        for (int i = 0; i < n; ++i) {
            auto *key = new Button(0, 5, 0, h - 14, QString(), this);
            // Key i shows slot m_pageStart + i. A slot past the end, or a null slot, leaves the
            // key without an action.
            const size_t index = size_t(m_pageStart + i);
            if (m_pageStart >= 0 && index < m_slots.size() && m_slots[index])
                key->setAction(m_slots[index]);
            keys.push_back(key);
            needs.push_back(key->widthForText());
        }
        // Equal keys while every text fits; otherwise as the texts need.
        const int inner = w - 15 - 3 * n;
        std::vector<int> widths = shareByNeed(needs, inner);
        // When shareByNeed gives no widths, the keys share the same space in equal parts.
        if (widths.empty())
            widths = equalParts(inner, n);
        int x = 9;
        for (int i = 0; i < n; ++i) {
            keys[size_t(i)]->setBounds(x, 5, widths[size_t(i)], h - 14);
            x += widths[size_t(i)] + 3;
        }
    }
    buildBackground();
}

void Controlbar::buildBackground()
{
    delete m_background;
    const int w = getWidth();
    const int h = getHeight();
    m_background = new ImageSprite(w, h, ConfigManager::getSM502SchemeColor(backgroundRole));
    QPainter *painter = m_background->getPainter();
    painter->fillRect(QRect(0, 0, w, h), ConfigManager::getQColorSchemeColor(backgroundRole));
    const QPainterPath path = roundedOutline(4, 0, w - 9, h - 5, 10);
    painter->setPen(solidPen(ConfigManager::getQColorSchemeColor(outlineRole)));
    painter->setBrush(ConfigManager::getQColorSchemeColor(panelRole));
    painter->drawPath(path);
    m_background->finishPainting();
}

void Controlbar::onMore()
{
    const int n = getButtonCount();
    if (n <= 0 || m_slots.empty())
        return;
    // Example: n 6 and 12 slots step m_pageStart from 0 to 6, then back to 0.
    m_pageStart += n;
    if (m_pageStart >= int(m_slots.size()))
        m_pageStart = 0;
    if (MenuHost *host = MenuHost::instance())
        host->updateControlbar();
}

void Controlbar::showMenu()
{
    MenuHost *host = MenuHost::instance();
    // Returns without a host, or when no measuring screen is up.
    if (!host || !host->hasMeasuringScreen())
        return;
    // The hardware lock is held across the whole switch, from saving the focus to loading the
    // configuration, and is released on return.
    HardwareLock lock(host);
    host->saveInstrumentFocus();
    host->clearInstrumentScreen();
    host->showNewMenu(true);
    host->loadConfiguration();
}

// The handlers below run as events of this bar; showMenu deletes the bar,
// so none of them touches a member after calling it.

void Controlbar::onMenu()
{
    showMenu();
    if (MenuPages *menus = pages())
        pushWithLock(menus->createMainMenu(), true);
}

void Controlbar::onLoadPreset()
{
    // The menu lock is the opposite of the internal or external lock setting, chosen by the kind
    // of preset loaded.
    const bool lock = globalConfig.isInternalPreset() ? !globalConfig.MenuLockInternal.value
                                                      : !globalConfig.MenuLockExternal.value;
    showMenu();
    if (MenuPages *menus = pages())
        pushWithLock(menus->createPresetsMenu(1), lock);
}

void Controlbar::onEditInstrument()
{
    MenuHost *host = MenuHost::instance();
    // Does nothing while the preset named DEFAULT is loaded.
    if (!host || host->presetName() == QLatin1String("DEFAULT"))
        return;
    // An internal preset always opens locked.
    const bool lock = globalConfig.isInternalPreset() ? true : !globalConfig.MenuLockExternal.value;
    // Also does nothing when the focused view shows no keys or has no instrument.
    if (host->focusedViewButtonCount() <= 0 || !host->focusedViewHasInstrument())
        return;
    host->saveInstrumentFocus();
    showMenu();
    // When no instrument menu can be made from the saved focus, the main menu opens instead.
    if (MenuScreen *page = host->createSavedFocusInstrumentMenu()) {
        pushWithLock(page, lock);
        return;
    }
    if (MenuPages *menus = pages())
        pushWithLock(menus->createMainMenu(), true);
}

void Controlbar::onHelp()
{
    MenuHost *host = MenuHost::instance();
    MenuPages *menus = pages();
    // The page is chosen before showMenu tears the measuring screen down, because the choice reads
    // the focused view. Example: help name meter gives controlbar/meter.html, used when present or
    // when HelpDebug is on; otherwise index.html is used.
    QString page = QStringLiteral("index.html");
    if (host && menus && host->focusedViewHasInstrument()) {
        const QString candidate = QLatin1String("controlbar/") + host->focusedInstrumentHelpName()
                                  + QLatin1String(".html");
        if (menus->isHelpPagePresent(candidate) || globalConfig.HelpDebug.value)
            page = candidate;
    }
    showMenu();
    if (!menus || !menuFrame)
        return;
    // In demo mode the help page goes into the history and the question opens over it, so
    // answering it returns to the help page.
    if (!globalConfig.Demo.value) {
        pushWithLock(menus->createHelpMenu(page, QString()), true);
        return;
    }
    menuFrame->showMenuScreenAndAddToHistory(menus->createHelpMenu(page, QString()));
    auto question = std::make_shared<DisableDemoQuestionEvent>();
    pushWithLock(new QuestionMenu(question, menuText(QT_TRANSLATE_NOOP("Menu", "Disable demo?"))), true);
}

void Controlbar::onMessageButton()
{
    MenuHost *host = MenuHost::instance();
    // The message key opens a page only on a sync error, and that page is the system menu at its
    // reference.
    if (!host || !host->hasSyncError())
        return;
    showMenu();
    if (MenuPages *menus = pages())
        pushWithLock(menus->createSystemMenuAtReference(), true);
}
