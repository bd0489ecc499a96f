/*
 * Shows a list of instrument colour attributes in the detail area. init() makes the menu's button
 * and registers the menu as its press event. process() clears the detail area and splits it into a
 * list column and a slider column below it. It then makes one colour edit per attribute, each
 * building a row button in the list and opening its slider in the lower column.
 */
#include "menubase/colorsmenu.h"

#include "menubase/attributecoloredit.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

namespace {


// A vertical column with the menu border on all four sides.
Group *newColumn(Widget *parent)
{
    auto *column = new Group(parent);
    column->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    return column;
}

} // namespace

ColorsMenu::ColorsMenu(const QString &label, Group *parent, Widget *detail,
                       const std::vector<InstrumentColorAttribute *> &attributes, MenuScreen *screen)
    : m_label(label), m_parent(parent), m_detail(detail), m_attributes(attributes), m_screen(screen),
      m_button(nullptr)
{
}

ColorsMenu::~ColorsMenu() = default;

MenuButton *ColorsMenu::init(bool selected)
{
    m_button = new MenuButton(m_parent, m_label);
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    if (selected) {
        m_button->setSelected(true);
        // When selected, the list is built at once instead of waiting for a press.
        process();
    }
    return m_button;
}

void ColorsMenu::process()
{
    // The list itself is no field: each colour row becomes the active field
    // when its slider opens.
    m_screen->m_activeField = nullptr;
    m_detail->removeAllChildren();
    m_detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    Group *list = newColumn(m_detail);
    // Made after the list, so the sliders open below the colour rows.
    Group *sliderArea = newColumn(m_detail);
    for (InstrumentColorAttribute *attribute : m_attributes) {
        // The rows join no radio group: each shows its own colour.
        auto edit = std::make_shared<AttributeInstrumentColorEdit>(list, sliderArea, m_screen, attribute);
        // Passing false leaves every row unselected.
        edit->init(false);
    }
    // The subtitle names this list by its label, for example "Selection: Colors".
    m_screen->setDetailSubtitle(QCoreApplication::translate("ColorsMenu", "Selection: %1").arg(m_label));
    m_detail->doLayout();
    m_detail->repaint();
}
