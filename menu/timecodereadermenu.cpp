/*
 * Builds the time-code reader's page: the time-code type, then for LTC a domain button and, for
 * the SDI domain, an input-routing button, then the instrument colour. Each button fills the
 * detail column with a choice list through startChoices and finishChoices. m_activeField records
 * which list is open, so a rebuild of the page reopens it.
 */
#include "menu/timecodereadermenu.h"

#include "hardware/board/boardcontroller.h"
#include "hardware/board/domain.h"
#include "hardware/board/domains.h"
#include "instrument/timecodereaderinstrument.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

TimecodeReaderMenu::TimecodeReaderMenu(TimecodeReaderInstrument *instrument)
    : m_instrument(instrument), m_domainButton(nullptr), m_inputButton(nullptr)
{
}

TimecodeReaderMenu::~TimecodeReaderMenu() = default;

QString TimecodeReaderMenu::getTitle()
{
    return m_instrument->getLabel();
}

QString TimecodeReaderMenu::getHelpName()
{
    return QStringLiteral("TimecodeReaderMenu");
}

void TimecodeReaderMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The button pointers are cleared on every rebuild and stay null when the type is not LTC, so
    // the select handlers check them before use.
    m_domainButton = nullptr;
    m_inputButton = nullptr;
    addField(&m_instrument->TimecodeType, true);
    if (m_instrument->TimecodeType.getValue() == TimecodeTypeLtc) {
        Domain *domain = m_instrument->getDomain();
        const QString domainText = domain ? domain->getDisplayName() : tr("undefined");
        const QString inputText =
            domain ? domain->getLongChannelName(m_instrument->DomainIndex.value) : tr("undefined");
        auto *row = new LabeledButton(tr("Domain"), domainText, m_mainList);
        m_domainButton = row->m_button;
        m_domainButton->m_pressedEvents.addEvent(
            TimecodeReaderMenuEvent::createEvent(this, &TimecodeReaderMenu::onDomain));
        m_radioGroup->addButton(m_domainButton);
        // The choice of list to reopen is based on m_activeField, so a rebuild after
        // onDomainSelect leaves the domain list open.
        const bool domainOpen = m_activeField == &m_instrument->DomainName;
        // Input routing is offered only when the domain's display name is exactly "SDI".
        if (domainText == QLatin1String("SDI")) {
            auto *input = new LabeledButton(tr("Input Routing"), inputText, m_mainList);
            m_inputButton = input->m_button;
            m_inputButton->m_pressedEvents.addEvent(
                TimecodeReaderMenuEvent::createEvent(this, &TimecodeReaderMenu::onDomainIndex));
            m_radioGroup->addButton(m_inputButton);
        }
        if (domainOpen) {
            m_domainButton->setSelected(true);
            onDomain();
        } else if (m_inputButton && m_activeField == &m_instrument->DomainIndex) {
            m_inputButton->setSelected(true);
            onDomainIndex();
        }
    }
    addInstrumentColorField(&m_instrument->Color);
    finishContent();
}

Widget *TimecodeReaderMenu::startChoices(const QString &subtitle)
{
    setDetailSubtitle(subtitle);
    // Each list replaces whatever the detail column held, so opening one list removes the other;
    // the returned group becomes the parent of the choice buttons, which go into a fresh radio
    // list.
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    auto *group = new ButtonGroup(m_detailContent);
    group->setLayout(new VerticalLayout(2, 2, 2, 2));
    m_choiceButtons = RadioButtonList::create();
    return group;
}

void TimecodeReaderMenu::finishChoices()
{
    new ExpandingSpacer(m_detailContent);
    m_detailContent->doLayout();
    m_detailContent->repaint();
}

// The monitoring domain and domains without inputs carry no time code; the
// index of a choice is the domain's place in the full list.
void TimecodeReaderMenu::onDomain()
{
    m_activeField = &m_instrument->DomainName;
    Widget *group = startChoices(tr("Selection: Domain"));
    const QString current = m_instrument->DomainName.getValue();
    // The loop runs until getDomain returns null, and i is passed on unchanged. A skipped domain
    // therefore leaves a gap in the indices: domains 0 and 2 may be offered while 1 is not.
    for (int i = 0; Domain *domain = boardControllerInstance.getDomain(i); ++i) {
        const QString name = domain->name.getValue();
        if (name == QLatin1String("monitoring") || domain->getInputChannelCount() == 0)
            continue;
        auto *button = new MenuButton(group, domain->getDisplayName());
        button->m_pressedEvents.addEvent(
            TimecodeReaderMenuIntEvent::createIntEvent(this, &TimecodeReaderMenu::onDomainSelect, i));
        button->setSelected(name == current);
        m_choiceButtons->addButton(button);
    }
    finishChoices();
}

void TimecodeReaderMenu::onDomainSelect(int index)
{
    Domain *domain = boardControllerInstance.getDomain(index);
    // Only a domain the list offers is stored.
    if (!domain || domain->name.getValue() == QLatin1String("monitoring") || domain->getInputChannelCount() == 0)
        return;
    m_instrument->DomainName.setValue(domain->name.getValue());
    // The new domain may have fewer inputs, so the input index restarts at the first one.
    m_instrument->DomainIndex.value = 0;
    if (m_domainButton)
        m_domainButton->setText(domain->getDisplayName());
    showThis();
}

void TimecodeReaderMenu::onDomainIndex()
{
    m_activeField = &m_instrument->DomainIndex;
    Widget *group = startChoices(tr("Selection: Input"));
    if (Domain *domain = m_instrument->getDomain()) {
        const int count = domain->getInputChannelCount();
        // SDI domains lay out four input buttons per row and the others two; a new row group
        // starts whenever i is a multiple of the column count.
        const int columns = dynamic_cast<SdiDomain *>(domain) ? 4 : 2;
        Group *row = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % columns == 0) {
                row = new Group(group);
                row->setLayout(new HorizontalLayout(0, 0, 0, 0));
            }
            auto *button = new MenuButton(row, domain->getLongChannelName(i));
            button->m_pressedEvents.addEvent(
                TimecodeReaderMenuIntEvent::createIntEvent(this, &TimecodeReaderMenu::onDomainIndexSelect, i));
            button->setSelected(i == m_instrument->DomainIndex.value);
            m_choiceButtons->addButton(button);
        }
        // The last row is padded with spacers up to the column count: 6 inputs in 4 columns leave
        // 6 % 4 = 2, so 2 spacers are added, while 8 inputs need none.
        for (int gap = count % columns == 0 ? 0 : columns - count % columns; gap > 0; --gap)
            new ExpandingSpacer(row);
    }
    finishChoices();
}

void TimecodeReaderMenu::onDomainIndexSelect(int index)
{
    Domain *domain = m_instrument->getDomain();
    // An index outside the current domain's inputs is ignored; unlike a domain choice, this does
    // not rebuild the page and only changes the input button's text.
    if (!domain || index < 0 || index >= domain->getInputChannelCount())
        return;
    m_instrument->DomainIndex.value = index;
    if (m_inputButton)
        m_inputButton->setText(domain->getLongChannelName(index));
}
