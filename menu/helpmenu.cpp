/*
 * Shows a help page in a TextBrowserWidget that fills the content area, with four toolbar buttons
 * from toolbarButtons for paging up and down and stepping back and forward through links.
 * updateMainButtons leaves only Back visible. Each handler goes through browser(), which first
 * deselects the toolbar buttons and then answers the widget, null when none has been built.
 */
#include "menu/helpmenu.h"

#include "menu/textbrowserwidget.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>

namespace {

struct ToolbarButton
{
    const char *text;
    void (HelpMenu::*handler)();
};

// The strings are only marked for translation here and are translated in show under the "HelpMenu"
// context; the table order sets the order of the buttons.
const ToolbarButton toolbarButtons[] = {
    {QT_TRANSLATE_NOOP("HelpMenu", "Page\nUp"), &HelpMenu::onPageUp},
    {QT_TRANSLATE_NOOP("HelpMenu", "Page\nDown"), &HelpMenu::onPageDown},
    {QT_TRANSLATE_NOOP("HelpMenu", "Link\nBackward"), &HelpMenu::onLinkBackward},
    {QT_TRANSLATE_NOOP("HelpMenu", "Link\nForward"), &HelpMenu::onLinkForward},
};

} // namespace

HelpMenu::HelpMenu(const QString &page, const QString &anchor)
    : m_browserWidget(nullptr), m_page(page), m_anchor(anchor)
{
}

void HelpMenu::show()
{
    Group *content = menuFrame->m_menuWindow->m_content;
    forgetWidgets();
    // The pointer is cleared before the content is emptied, so it never names a widget removed by
    // that step.
    m_browserWidget = nullptr;
    content->removeAllChildren();
    content->setLayout(new HorizontalLayout(0, 0, 0, 0));
    m_browserWidget = new TextBrowserWidget(content, m_page, m_anchor);
    startLocalToolbarAdd();
    for (const ToolbarButton &entry : toolbarButtons) {
        MenuButton *button = menuFrame->createLocalToolbarButton();
        button->setVisible(true);
        button->setText(QCoreApplication::translate("HelpMenu", entry.text));
        button->m_pressedEvents.addEvent(HelpMenuEvent::createEvent(this, entry.handler));
        m_radioGroup->addButton(button);
        // Each button is added to the radio group and then deselected, so none starts highlighted.
        button->setSelected(false);
    }
    menuFrame->m_menuWindow->doLayout();
    menuFrame->m_menuWindow->repaint();
}

QString HelpMenu::getTitle()
{
    return QCoreApplication::translate("HelpMenu", "Help");
}

QString HelpMenu::getHelpName()
{
    return QStringLiteral("HelpMenu");
}

void HelpMenu::updateMainButtons()
{
    // Without a menu frame or a Back button the buttons are left as they are.
    if (!menuFrame || !menuFrame->m_backButton)
        return;
    menuFrame->m_backButton->setVisible(true);
    menuFrame->m_saveButton->setVisible(false);
    menuFrame->m_cancelButton->setVisible(false);
    menuFrame->m_helpButton->setVisible(false);
}

TextBrowserWidget *HelpMenu::browser()
{
    // Toolbar buttons act as one-shot commands, so their selection is cleared before every action.
    menuFrame->deselectAllLocalToolbarButtons();
    return m_browserWidget;
}

void HelpMenu::onPageUp()
{
    if (TextBrowserWidget *widget = browser())
        widget->pageUp();
}

void HelpMenu::onPageDown()
{
    if (TextBrowserWidget *widget = browser())
        widget->pageDown();
}

void HelpMenu::onLinkBackward()
{
    if (TextBrowserWidget *widget = browser())
        widget->backward();
}

void HelpMenu::onLinkForward()
{
    if (TextBrowserWidget *widget = browser())
        widget->forward();
}
