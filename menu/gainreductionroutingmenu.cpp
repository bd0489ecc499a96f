/*
 * Lets the user choose, for each bar of a gain-reduction instrument, the meter that feeds it and
 * the name it shows. show builds one numbered row per bar with an input button and a name button,
 * and adds both to m_rowButtons, so bar b's input button sits at position 2b and its name button
 * at 2b+1. onInput fills the detail area with the meter types and, for numbered types, a channel
 * slider. onInputSelect and onChannelNumber write the choice through setMeter into the
 * instrument's Routing list and relabel the row. onName's keyboard writes each change into Labels.
 * m_currentRow carries the bar picked in onInput to the two handlers after it.
 */
#include "menu/gainreductionroutingmenu.h"

#include "instrument/gainreductioninstrument.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/numberslider.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "menubase/textfield.h"
#include "remotecontrol/grmnumbering.h"
#include "view/widgetpointer.h"

#include <QCoreApplication>

namespace {

const int TypeCount = 8;
const int NameLength = 8;

// Zero-margin horizontal group, used for the column heads, each bar's button pair and each pair of
// type buttons.
Group *horizontalRow(Widget *parent)
{
    auto *row = new Group(parent);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    return row;
}

} // namespace

GainReductionRoutingMenu::GainReductionRoutingMenu(GainReductionInstrument *instrument)
    : m_instrument(instrument), m_currentRow(0)
{
}

GainReductionRoutingMenu::~GainReductionRoutingMenu() = default;

QString GainReductionRoutingMenu::getTitle()
{
    return tr("Gain Reduction Routing");
}

QString GainReductionRoutingMenu::getHelpName()
{
    return QStringLiteral("GainReductionRoutingMenu");
}

void GainReductionRoutingMenu::createMainSubtitle(Group *column)
{
    Group *heads = horizontalRow(column);
    new Subtitle(heads, tr("Channel"));
    new Subtitle(heads, tr("Input"));
    new Subtitle(heads, tr("Name"));
}

int GainReductionRoutingMenu::meterOf(int bar) const
{
    // Negative bars and bars past the end of a shorter Routing list read as 0.
    return bar >= 0 && bar < int(m_instrument->Routing.size()) ? m_instrument->Routing[size_t(bar)] : 0;
}

QString GainReductionRoutingMenu::nameOf(int bar) const
{
    // Labels.value answers an empty string for a bar past the end of the list.
    return m_instrument->Labels.value(bar);
}

// A preset's shorter list grows to the bar before the entry is written.
void GainReductionRoutingMenu::setMeter(int bar, int meter)
{
    // Padding gives each new entry its own one-based position: with two entries and bar 4, indexes
    // 2 and 3 get 3 and 4, and index 4 gets 5 before the meter overwrites it.
    if (bar < 0 || bar >= m_instrument->getBarCount())
        return;
    while (int(m_instrument->Routing.size()) <= bar)
        m_instrument->Routing.push_back(int(m_instrument->Routing.size()) + 1);
    m_instrument->Routing[size_t(bar)] = meter;
}

MenuButton *GainReductionRoutingMenu::rowButton(int position) const
{
    // Null before show has built the list, or for a position outside it.
    if (!m_rowButtons || position < 0 || position >= m_rowButtons->getButtonCount())
        return nullptr;
    return m_rowButtons->getButton(position);
}

void GainReductionRoutingMenu::show()
{
    createMainAndDetailContent(true);
    // A new list is made at each build; buttons are added in input/name pairs, which keeps the 2b
    // and 2b+1 positions.
    m_rowButtons = RadioButtonList::create();
    for (int b = 0; b < m_instrument->getBarCount(); ++b) {
        auto *row = new LeftLabel(m_mainList, QString::number(b + 1), 33);
        Group *buttons = horizontalRow(row);
        auto *meter = new MenuButton(buttons, getGrmName(meterOf(b)));
        meter->m_reselectClosesField = true;
        meter->m_pressedEvents.addEvent(
            GainReductionRoutingMenuIntEvent::createIntEvent(this, &GainReductionRoutingMenu::onInput, b));
        m_rowButtons->addButton(meter);
        auto *name = new MenuButton(buttons, nameOf(b));
        name->m_reselectClosesField = true;
        name->m_pressedEvents.addEvent(
            GainReductionRoutingMenuIntEvent::createIntEvent(this, &GainReductionRoutingMenu::onName, b));
        m_rowButtons->addButton(name);
    }
    new ExpandingSpacer(m_mainList);
}

void GainReductionRoutingMenu::onInput(int bar)
{
    // The bar is remembered for onInputSelect and onChannelNumber, which get only a type or a
    // number.
    m_currentRow = bar;
    setDetailSubtitle(tr("Selection: Input"));
    // The detail area is rebuilt from scratch each time, so calling onInput again refreshes it for
    // a changed meter.
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    auto *group = new ButtonGroup(m_detailContent);
    group->setLayout(new VerticalLayout(2, 2, 2, 2));
    auto types = RadioButtonList::create();
    const int meter = meterOf(bar);
    Group *row = nullptr;
    // Eight type buttons, two to a row: a new row starts at each even t, giving four rows.
    for (int t = 0; t < TypeCount; ++t) {
        if (t % 2 == 0)
            row = horizontalRow(group);
        auto *button = new MenuButton(row, getGrmTypeName(t));
        button->m_pressedEvents.addEvent(
            GainReductionRoutingMenuIntEvent::createIntEvent(this, &GainReductionRoutingMenu::onInputSelect, t));
        // The type of the bar's current meter starts out selected.
        button->setSelected(isGrmType(meter, t));
        types->addButton(button);
    }
    new ExpandingSpacer(m_detailContent);
    // Only numbered meters get a slider, ranging from 1 to the count of the meter's type and
    // starting at its current number; other meters get a second spacer in its place.
    if (isGrmNumbered(meter)) {
        // The slider's change event follows the page: the slider lives in
        // this page's detail area only.
        class ChannelNumberChangeEvent : public NumberChangeEvent
        {
        public:
            explicit ChannelNumberChangeEvent(GainReductionRoutingMenu *page) : m_page(page) {}
            void process() override { m_page->onChannelNumber(int(m_value)); }
            GainReductionRoutingMenu *m_page;
        };
        const int number = getGrmNumber(meter);
        const int count = getGrmTypeCount(getGrmType(meter));
        NumberSlider *slider = NumberSlider::create(m_detailContent, tr("Channel"), float(number), 1.0f,
                                                    float(count), float(number), 1.0f, count, QString(), true, false);
        slider->m_numberChangeEvent = new ChannelNumberChangeEvent(this);
    } else {
        new ExpandingSpacer(m_detailContent);
    }
    m_detailContent->doLayout();
    m_detailContent->repaint();
    // The shared type list is held after this call returns and replaced at each rebuild.
    m_typeButtons = types;
}

void GainReductionRoutingMenu::onInputSelect(int type)
{
    // Types outside 0 to TypeCount-1 are ignored.
    if (type < 0 || type >= TypeCount)
        return;
    // A newly chosen type always starts at number 1.
    const int meter = getGrmIndex(type, 1);
    setMeter(m_currentRow, meter);
    // Position 2*m_currentRow is the bar's input button.
    if (MenuButton *button = rowButton(2 * m_currentRow))
        button->setText(getGrmName(meter));
    // Rebuilding shows the new type selected and adds or drops the slider to suit it.
    onInput(m_currentRow);
}

void GainReductionRoutingMenu::onChannelNumber(int number)
{
    // Needs a selected row button; the new name is written to that selected button, not looked up
    // by row.
    if (!m_rowButtons || !m_rowButtons->getSelectedButton())
        return;
    // The type stays that of the current meter; only the number changes, and numbers outside 1 to
    // that type's count are dropped.
    const int type = getGrmType(meterOf(m_currentRow));
    if (number < 1 || number > getGrmTypeCount(type))
        return;
    const int meter = getGrmIndex(type, number);
    setMeter(m_currentRow, meter);
    m_rowButtons->getSelectedButton()->setText(getGrmName(meter));
}

void GainReductionRoutingMenu::onName(int bar)
{
    // m_currentRow is left unchanged; the event below carries its own bar.
    setDetailSubtitle(tr("Name"));
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // Each key writes the name typed so far; the keyboard keeps it to
    // eight characters.
    class NameChangeEvent : public TextChangeEvent
    {
    public:
        NameChangeEvent(MenuButton *button, GainReductionInstrument *instrument, int bar)
            : m_button(button), m_instrument(instrument), m_bar(bar)
        {
        }
        void process() override
        {
            // Bars past the count are ignored; Labels is padded with empty strings up to the bar,
            // e.g. with two labels and bar 4, three empty entries are appended and the last one
            // then takes the text.
            if (m_bar < 0 || m_bar >= m_instrument->getBarCount())
                return;
            while (m_instrument->Labels.size() <= m_bar)
                m_instrument->Labels.append(QString());
            m_instrument->Labels[m_bar] = m_text;
            // The row button is reached through a WidgetPointer and is updated only while get()
            // answers non-null.
            if (auto *button = static_cast<MenuButton *>(m_button.get())) {
                button->setText(m_text);
                button->repaint();
            }
        }
        WidgetPointer m_button;
        GainReductionInstrument *m_instrument;
        int m_bar;
    };
    // The keyboard starts from the bar's current name and allows at most NameLength characters.
    auto *keyboard = new Keyboard(m_detailContent, nameOf(bar), NameLength, Keyboard::FullLayout);
    // Position 2*bar+1 is the bar's name button.
    keyboard->setTextChangeEvent(new NameChangeEvent(rowButton(2 * bar + 1), m_instrument, bar));
    new ExpandingSpacer(m_detailContent);
    m_detailContent->doLayout();
    m_detailContent->repaint();
}
