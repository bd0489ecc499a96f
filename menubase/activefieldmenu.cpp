/*
 * Drives the menu field that picks which bars of a bar block are shown. init builds the field's
 * button and registers this object as its pressed event. If the screen's active field is already
 * this block's bar 0, init reopens the grid at once. process makes the field active and fills the
 * screen's detail area with a grid of toggles: an "all active" toggle leads the first row, then
 * four cells per row, each a bar toggle or an invisible placeholder. The toggles write the bars'
 * shown flags, show the screen again and keep the "all active" toggle in step. The block is
 * reached afresh through m_reach at every use.
 */
#include "menubase/activefieldmenu.h"

#include "datamodel/boolattribute.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/spacer.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Cells per grid row: bar b sits in row b / 4, cell b % 4.
const int activeCellsPerRow = 4;

} // namespace

ActiveFieldMenu::ActiveFieldMenu(Group *parent, const QString &label, void *barConfigAttribute, BarBlockReach reach,
                                 BarBlock *availabilityConfig, MenuScreen *screen, bool compact)
    : m_parent(parent),
      m_label(label),
      m_barConfigAttribute(barConfigAttribute),
      m_reach(reach),
      m_availabilityConfig(availabilityConfig),
      m_screen(screen),
      m_compact(compact),
      m_button(nullptr),
      m_allActiveButton(nullptr)
{
}

BarBlock *ActiveFieldMenu::block() const
{
    // Without a reach function there is no block, and barCount then reads 0.
    return m_reach ? m_reach(m_barConfigAttribute) : nullptr;
}

int ActiveFieldMenu::barCount() const
{
    const BarBlock *bars = block();
    return bars ? bars->getBarCount() : 0;
}

bool ActiveFieldMenu::isBarAvailable(int bar) const
{
    // Without an availability block every bar is offered.
    if (!m_availabilityConfig)
        return true;
    // A shorter availability block offers none of the bars beyond its end.
    return bar >= 0 && bar < m_availabilityConfig->getBarCount() && m_availabilityConfig->getBarEnabled(bar)->value;
}

bool ActiveFieldMenu::isAllActive()
{
    // True only when at least one bar is offered and every offered bar is shown. With no offered
    // bar the result is false, so the button then reads "none".
    bool offered = false;
    for (int i = 0; i < barCount(); ++i) {
        if (!isBarAvailable(i))
            continue;
        // Bars that are not offered are skipped, so their shown flag does not affect the result.
        if (!block()->getBarEnabled(i)->value)
            return false;
        offered = true;
    }
    return offered;
}

void ActiveFieldMenu::updateButtonText()
{
    QString summary;
    if (isAllActive()) {
        summary = tr("all");
    } else {
        QStringList shown;
        for (int i = 0; i < barCount(); ++i) {
            if (isBarAvailable(i) && block()->getBarEnabled(i)->value)
                shown << block()->getChannelLabel(i);
        }
        summary = shown.isEmpty() ? tr("none") : shown.join(QStringLiteral(", "));
    }
    // A compact button carries the label on a first line above the summary, otherwise it shows the
    // summary alone. For example, with label "Bars" and bars L and R shown out of three, the text
    // is "Bars\nL, R".
    m_button->setText(m_compact ? m_label + QLatin1Char('\n') + summary : summary);
}

Attribute *ActiveFieldMenu::getFieldAttribute()
{
    return barCount() > 0 ? block()->getBarEnabled(0) : nullptr;
}

MenuButton *ActiveFieldMenu::init()
{
    if (m_compact)
        m_button = new MenuButton(m_parent, QString());
    else
        m_button = (new LabeledButton(m_label, QString(), m_parent))->m_button;
    // This object is the button's pressed event, so pressing the button runs process.
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    updateButtonText();
    Attribute *field = getFieldAttribute();
    // If this field was the active one when the page was built before, the grid opens again at
    // once.
    if (field && field == m_screen->m_activeField)
        process();
    return m_button;
}

void ActiveFieldMenu::process()
{
    m_screen->m_activeField = getFieldAttribute();
    m_button->setSelected(true);
    Widget *detail = m_screen->m_detailContent;
    // Without a detail area the field is only marked active and its button selected.
    if (!detail)
        return;
    detail->removeAllChildren();
    detail->setLayout(new VerticalLayout(6, 6, 6, 6));
    m_screen->setDetailSubtitle(m_label);
    auto *grid = new ButtonGroup(detail);
    grid->setLayout(new VerticalLayout(0, 0, 0, 0));
    // The old toggles went with the detail area's children; the list is refilled in bar order,
    // offered bars only.
    m_channelButtons.clear();
    const int n = barCount();
    // Rows run from 0 to n / 4 inclusive. With n = 6 that gives rows 0 and 1, and cells 6 and 7 of
    // row 1 become placeholders.
    for (int row = 0; row <= n / activeCellsPerRow; ++row) {
        auto *line = new Group(grid);
        line->setLayout(new HorizontalLayout(0, 0, 0, 0));
        if (row == 0) {
            m_allActiveButton = new MenuButton(line, tr("all\nactive"));
            m_allActiveButton->m_toggle = true;
            m_allActiveButton->setSelected(isAllActive());
            m_allActiveButton->m_pressedEvents.addEvent(
                ActiveFieldMenuEvent::createEvent(this, &ActiveFieldMenu::onActiveAll));
        } else {
            // Rows after the first start with a spacer where the "all active" toggle stands in row
            // 0.
            new ExpandingSpacer(line);
        }
        for (int cell = 0; cell < activeCellsPerRow; ++cell) {
            const int bar = row * activeCellsPerRow + cell;
            // Bars past the end or not offered keep their cell as an invisible button, so the
            // columns stay aligned.
            if (bar < n && isBarAvailable(bar)) {
                auto *toggle = new MenuButton(line, block()->getChannelLabel(bar));
                toggle->m_toggle = true;
                toggle->setSelected(block()->getBarEnabled(bar)->value);
                toggle->m_pressedEvents.addEvent(
                    ActiveFieldMenuIntEvent::createIntEvent(this, &ActiveFieldMenu::onActiveChannel, bar));
                m_channelButtons.push_back(toggle);
            } else {
                (new MenuButton(line, QString()))->setVisible(false);
            }
        }
    }
    new ExpandingSpacer(detail);
    detail->doLayout();
    detail->repaint();
}

void ActiveFieldMenu::onActiveAll()
{
    // The toggle's selected state is written to every bar of the block, including bars that are
    // not offered.
    const bool active = m_allActiveButton && m_allActiveButton->m_selected;
    for (int i = 0; i < barCount(); ++i)
        block()->getBarEnabled(i)->setValue(active);
    m_screen->showThis();
    if (m_screen->m_detailContent)
        m_screen->m_detailContent->repaint();
}

// Maps a bar to its toggle by counting the offered bars before it. With bars 0 and 2 offered, bar
// 2 maps to toggle index 1.
MenuButton *ActiveFieldMenu::channelButton(int bar) const
{
    // The toggles exist for the offered bars only, in bar order.
    int index = 0;
    for (int i = 0; i < bar; ++i) {
        if (isBarAvailable(i))
            ++index;
    }
    return size_t(index) < m_channelButtons.size() ? m_channelButtons[size_t(index)] : nullptr;
}

void ActiveFieldMenu::onActiveChannel(int bar)
{
    MenuButton *toggle = channelButton(bar);
    // With no toggle for the bar, or a bar outside the block, nothing changes.
    if (!toggle || bar < 0 || bar >= barCount())
        return;
    block()->getBarEnabled(bar)->setValue(toggle->m_selected);
    m_screen->showThis();
    if (m_screen->m_detailContent)
        m_screen->m_detailContent->repaint();
    // A single toggle can complete or break the "all shown" state, so the "all active" toggle is
    // set again.
    if (m_allActiveButton)
        m_allActiveButton->setSelected(isAllActive());
}
