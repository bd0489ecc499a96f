#include "menubase/menuscreen.h"

#include "datamodel/attribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/eventsink.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/showthismenuevent.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>

namespace {

const int contentBorder = 6;
const int separatorWidth = 2;

} // namespace


MenuScreen::MenuScreen()
    : m_mainList(nullptr),
      m_mainSubtitle(nullptr),
      m_detailContent(nullptr),
      m_detailSubtitle(nullptr),
      m_activeField(nullptr),
      m_currentRow(nullptr)
{
}

MenuScreen::~MenuScreen() = default;

QString MenuScreen::getFieldHelpName(Attribute *field)
{
    return field->key;
}

QString MenuScreen::getHelpFolder()
{
    return getHelpName();
}

void MenuScreen::createMainSubtitle(Group *column)
{
    m_mainSubtitle = new Subtitle(column, QString());
}

bool MenuScreen::isPageValid()
{
    return true;
}

bool MenuScreen::onBack()
{
    return true;
}

bool MenuScreen::onSave()
{
    return true;
}

bool MenuScreen::onCancel()
{
    return true;
}

QString MenuScreen::getCancelText()
{
    return QCoreApplication::translate("Menu", "Cancel");
}

QString MenuScreen::getSaveText()
{
    return QCoreApplication::translate("Menu", "Save");
}

QString MenuScreen::getBackText()
{
    return QCoreApplication::translate("Menu", "Back");
}

void MenuScreen::updateMainButtons()
{
    if (!menuFrame || !menuFrame->m_saveButton || !menuFrame->m_backButton)
        return;
    menuFrame->m_backButton->setVisible(isPageValid());
    menuFrame->m_saveButton->setVisible(menuFrame->isAllPageValid());
    menuFrame->m_helpButton->setVisible(true);
    menuFrame->m_cancelButton->setVisible(true);
}

void MenuScreen::createMainAndDetailContent(bool separatorLine)
{
    Group *content = menuFrame->m_menuWindow->m_content;
    forgetWidgets();
    content->removeAllChildren();
    const bool portrait = isPortraitRotation(screenRotation);
    if (portrait)
        content->setLayout(new VerticalLayout(contentBorder, contentBorder, contentBorder, contentBorder));
    else
        content->setLayout(new HorizontalLayout(contentBorder, contentBorder, contentBorder, contentBorder));

    auto *mainColumn = new Group(content);
    mainColumn->setLayout(new VerticalLayout(0, 0, 0, 0));
    createMainSubtitle(mainColumn);
    m_mainList = new Group(mainColumn);
    m_mainList->setLayout(new VerticalLayout(contentBorder, contentBorder, contentBorder, contentBorder));

    if (separatorLine && !portrait)
        new VerticalLine(separatorWidth, content);

    auto *detailColumn = new Group(content);
    detailColumn->setLayout(new VerticalLayout(0, 0, 0, 0));
    m_detailSubtitle = new Subtitle(detailColumn, QString());
    m_detailContent = new DetailContentWidget(detailColumn);
    m_detailContent->setLayout(new VerticalLayout(contentBorder, contentBorder, contentBorder, contentBorder));
}

void MenuScreen::setMainSubtitle(const QString &text)
{
    if (!m_mainSubtitle)
        return;
    m_mainSubtitle->setText(text);
    m_mainSubtitle->repaint();
}

void MenuScreen::setDetailSubtitle(const QString &text)
{
    if (!m_detailSubtitle)
        return;
    m_detailSubtitle->setText(text);
    m_detailSubtitle->repaint();
}

void MenuScreen::startLocalToolbarAdd()
{
    m_radioGroup = RadioButtonList::create();
}

void MenuScreen::showThis()
{
    if (EventSink *sink = EventSink::instance())
        sink->postEvent(std::make_shared<ShowThisMenuEvent>(this));
}

void MenuScreen::forgetWidgets()
{
    m_mainList = nullptr;
    m_mainSubtitle = nullptr;
    m_detailContent = nullptr;
    m_detailSubtitle = nullptr;
    m_currentRow = nullptr;
}

QString MenuScreen::getKeysText()
{
    return QCoreApplication::translate("MenuScreen", "Keys");
}

// --- rows ----------------------------------------------------------------------

void MenuScreen::newRow()
{
    m_currentRow = new Group(m_mainList);
    m_currentRow->setLayout(new HorizontalLayout(0, 0, 0, 0));
}

void MenuScreen::addEmptyCompactFieldRow()
{
    new ExpandingSpacer(m_currentRow);
}

void MenuScreen::finishContent()
{
    new ExpandingSpacer(m_mainList);
    new ExpandingSpacer(m_detailContent);
    menuFrame->m_menuWindow->doLayout();
    menuFrame->m_menuWindow->repaint();
}

MenuButton *MenuScreen::finishField(MenuButton *button)
{
    button->m_reselectClosesField = true;
    m_radioGroup->addButton(button);
    return button;
}

