/*
 * Turns a list of offered momentary integration values into a pick list bound to an enum
 * attribute. Each offered int is matched against the attribute's items to get its label, and the
 * current index comes from searching the offered values for the attribute's value. The detail page
 * splits the values at lastIirValue into two blocks of radio buttons laid out in rows of
 * m_columns. The IIR block's heading goes to the screen subtitle; when both kinds occur, the SQR
 * heading is placed as its own subtitle between the blocks. A choice sets the attribute and, while
 * m_rebuildOnSelect is set, has the screen rebuild itself.
 */
#include "menu/integrationlistmenu.h"

#include "menubase/buttongroup.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/menuscreen.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <algorithm>

IntegrationListMenu::IntegrationListMenu(Group *parent, Widget *detail, const QString &label,
                                         const std::vector<int> &values, MenuScreen *screen,
                                         EnumAttribute<::MomentaryIntegrationTime> *attribute)
    : MenuItemList(parent, detail, label),
      m_values(values),
      m_screen(screen),
      m_attribute(attribute),
      m_labelInButton(true),
      m_rebuildOnSelect(true)
{
}

int IntegrationListMenu::getItemCount()
{
    return int(m_values.size());
}

QString IntegrationListMenu::getItemText(int i)
{
    // An index outside the offered values gives an empty text instead of reading past m_values.
    if (i < 0 || i >= getItemCount())
        return QString();
    // The label comes from the attribute item whose value equals the offered int; an offered value
    // with no matching item also gives an empty text.
    for (const auto &item : m_attribute->getItems()) {
        if (int(item->getValue()) == m_values[size_t(i)])
            return item->getLabel();
    }
    return QString();
}

QString IntegrationListMenu::getButtonText(int i)
{
    // Label and choice sit on two lines; an index out of range leaves the second line empty.
    return m_label + QLatin1Char('\n') + getItemText(i);
}

int IntegrationListMenu::getCurrentIndex()
{
    const auto found = std::find(m_values.begin(), m_values.end(), int(m_attribute->getValue()));
    // A stored value that isn't offered falls back to index 0, so the first offered button is
    // marked as selected.
    return found == m_values.end() ? 0 : int(found - m_values.begin());
}

void IntegrationListMenu::select(int i)
{
    // Only an offered value reaches the setting.
    if (i < 0 || i >= getItemCount())
        return;
    m_attribute->setValue(::MomentaryIntegrationTime(m_values[size_t(i)]));
    if (m_rebuildOnSelect)
        m_screen->showThis();
}

void IntegrationListMenu::setActiveField()
{
    m_screen->m_activeField = m_attribute;
}

void IntegrationListMenu::updateSubtitle()
{
    m_screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(m_label));
}

bool IntegrationListMenu::hasIirItems() const
{
    // Values up to and including lastIirValue count as IIR: 7 is IIR, while 8 and above are SQR,
    // as the complementary test below counts them.
    return std::any_of(m_values.begin(), m_values.end(), [](int value) { return value <= lastIirValue; });
}

bool IntegrationListMenu::hasSqrItems() const
{
    return std::any_of(m_values.begin(), m_values.end(), [](int value) { return value > lastIirValue; });
}

void IntegrationListMenu::showDetailMenu()
{
    // Sets the generic subtitle first; when any value is offered, a kind-specific heading below
    // replaces it.
    updateSubtitle();
    if (!m_detail)
        return;
    // The detail widget is cleared and laid out again at every call, so repeated calls don't stack
    // blocks.
    m_detail->removeAllChildren();
    m_detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    const QString iirTitle = tr("Selection: Integration (IIR)");
    const QString sqrTitle = tr("Selection: Integration Time (SQR)");
    // With both kinds present, the IIR block comes first and the SQR block gets an inline
    // Subtitle. With one kind, its heading becomes the screen subtitle. With no values, only the
    // trailing spacer is added.
    if (hasIirItems()) {
        m_screen->setDetailSubtitle(iirTitle);
        showButtons(true);
        if (hasSqrItems()) {
            new Subtitle(m_detail, sqrTitle);
            showButtons(false);
        }
    } else if (hasSqrItems()) {
        m_screen->setDetailSubtitle(sqrTitle);
        showButtons(false);
    }
    new ExpandingSpacer(m_detail);
    m_detail->doLayout();
    m_detail->repaint();
}

void IntegrationListMenu::showButtons(bool iir)
{
    auto *group = new ButtonGroup(m_detail);
    group->setLayout(new VerticalLayout(0, 0, 0, 0));
    std::shared_ptr<RadioButtonList> choices = RadioButtonList::create();
    // A column count below 1 is taken as 1, so the modulo below never divides by zero.
    const int columns = std::max(m_columns, 1);
    const int current = getCurrentIndex();
    Group *row = nullptr;
    int shown = 0;
    for (int i = 0; i < getItemCount(); ++i) {
        // Only values of the requested kind are shown, but i stays the index into m_values, so
        // onItemSelect hands select the full-list index.
        if ((m_values[size_t(i)] <= lastIirValue) != iir)
            continue;
        // A new row starts after every columns buttons shown; with 3 columns, buttons 0, 3 and 6
        // each open a row.
        if (shown % columns == 0) {
            row = new Group(group);
            row->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        MenuButton *button = createItemButton(row, getItemText(i), &MenuItemList::onItemSelect, i);
        button->setSelected(i == current);
        // Each block gets its own RadioButtonList, so the two blocks' buttons are grouped
        // separately.
        choices->addButton(button);
        ++shown;
    }
    // Pads the last row with spacers up to the column count. Example: 5 buttons in 3 columns leave
    // 2 in the last row, so i runs from 2 and adds one spacer. A full last row or no buttons at
    // all adds none, so a null row is never touched.
    for (int i = shown % columns; i != 0 && i < columns; ++i)
        new ExpandingSpacer(row);
    new ExpandingSpacer(m_detail);
}
