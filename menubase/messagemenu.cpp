/*
 * Lays out a message page in the menu window's shared content group: the text sits in a centred,
 * word-wrapped label between two expanding spacers, which split the free height above and below
 * it. push hands a new page to the frame's showMenuScreenAndAddToHistory. The back button is shown
 * and save, cancel and help are hidden, and the back caption follows the button type.
 */
#include "menubase/messagemenu.h"

#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/menuwindow.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

MessageMenu::MessageMenu(const QString &text) : m_text(text), m_buttonType(0) {}

void MessageMenu::push(const QString &text)
{
    menuFrame->showMenuScreenAndAddToHistory(new MessageMenu(text));
}

void MessageMenu::show()
{
    Group *content = menuFrame->m_menuWindow->m_content;
    // The content group is shared by all pages, so the previous page's widgets are cleared before
    // this page adds its own.
    content->removeAllChildren();
    content->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    new ExpandingSpacer(content);
    auto *label = new Label(content, m_text, Qt::AlignCenter | Qt::TextWordWrap);
    // Two rows high; a longer text is drawn beyond the label, a line longer
    // than the window is broken between words.
    label->setHeight(2 * menuScale * menuFrame->m_rowHeight);
    new ExpandingSpacer(content);
    startLocalToolbarAdd();
    menuFrame->m_menuWindow->doLayout();
    menuFrame->m_menuWindow->repaint();
}

QString MessageMenu::getTitle()
{
    return QString();
}

QString MessageMenu::getHelpName()
{
    return QStringLiteral("MessageMenu");
}

QString MessageMenu::getBackText()
{
    // Any type other than 1 or 2, including the initial 0, reads Back.
    switch (m_buttonType) {
    case 1:
        return QCoreApplication::translate("Menu", "Done");
    case 2:
        return QCoreApplication::translate("Menu", "OK");
    default:
        return QCoreApplication::translate("Menu", "Back");
    }
}

void MessageMenu::updateMainButtons()
{
    menuFrame->m_backButton->setVisible(true);
    menuFrame->m_saveButton->setVisible(false);
    menuFrame->m_cancelButton->setVisible(false);
    menuFrame->m_helpButton->setVisible(false);
}

void MessageMenu::setButtonType(int type)
{
    m_buttonType = type;
}
