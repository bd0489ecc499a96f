/*
 * Presents an enum setting as a list of choices. addEnum builds an EnumItemListMenu for the given
 * values and places its button in the main list or, when compact, in the current row; the button
 * then joins the page's radio group. The editor maps list indices to m_values and writes the
 * chosen value back into the setting. The addField and addCompactFieldRow overloads only choose
 * between all items or a given subset, and set the compact flag.
 */
#ifndef MENUBASE_ENUMITEMLISTMENU_H
#define MENUBASE_ENUMITEMLISTMENU_H

// Included at the end of menuscreen.h: the pick list of an enum setting and
// the page's builders for it. It includes menuscreen.h too, so that it
// compiles on its own.

#include "datamodel/attribute.h"
#include "datamodel/enumattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuitemlist.h"
#include "menubase/menuscreen.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>

// The field editor of an enum setting: one choice per offered value, the
// texts looked up afresh in the setting's items by value.
template <class T>
class MenuScreen::EnumItemListMenu : public MenuItemList
{
public:
    EnumItemListMenu(Group *parent, Widget *detail, const QString &label, const std::vector<T> &values,
                     MenuScreen *screen, EnumAttribute<T> *attribute, bool labelInButton, bool rebuildOnSelect)
        : MenuItemList(parent, detail, label),
          m_values(values),
          m_screen(screen),
          m_attribute(attribute),
          m_labelInButton(labelInButton),
          m_rebuildOnSelect(rebuildOnSelect)
    {
    }

    int getItemCount() override { return int(m_values.size()); }

    QString getItemText(int i) override
    {
        // Example: with items A 0, B 1 and C 2 and values 2 and 0, index 0 reads C's label. A
        // value that matches no item reads the first item's label, and a setting with no items
        // gives empty text.
        if (i < 0 || i >= getItemCount())
            return QString();
        const auto items = m_attribute->getItems();
        if (items.empty())
            return QString();
        for (const auto &item : items) {
            if (item->getValue() == m_values[size_t(i)])
                return item->getLabel();
        }
        return items.front()->getLabel();
    }

    QString getButtonText(int i) override
    {
        // Compact buttons carry the label and the choice on two lines; full-width buttons carry
        // only the choice.
        if (!m_labelInButton)
            return getItemText(i);
        return m_label + QLatin1Char('\n') + getItemText(i);
    }

    int getCurrentIndex() override
    {
        for (size_t i = 0; i < m_values.size(); ++i) {
            if (m_values[i] == m_attribute->getValue())
                return int(i);
        }
        // A setting whose value is not among the offered values shows the first choice as current.
        return 0;
    }

    void select(int i) override
    {
        // An index outside the list changes nothing.
        if (i < 0 || i >= getItemCount())
            return;
        m_attribute->setValue(m_values[size_t(i)]);
        // With rebuildOnSelect, showThis builds the whole page again.
        if (m_rebuildOnSelect)
            m_screen->showThis();
    }

    // Recording the setting lets addEnum open this field as selected again when the page is
    // rebuilt.
    void setActiveField() override { m_screen->m_activeField = m_attribute; }

    void updateSubtitle() override
    {
        m_screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(m_label));
    }

    std::vector<T> m_values;
    MenuScreen *m_screen;
    EnumAttribute<T> *m_attribute;
    bool m_labelInButton;
    bool m_rebuildOnSelect;
};

template <class T>
MenuButton *MenuScreen::addEnum(EnumAttribute<T> *attribute, const std::vector<T> &values, bool compact,
                                bool rebuildOnSelect)
{
    auto *editor = new EnumItemListMenu<T>(compact ? m_currentRow : m_mainList, m_detailContent,
                                           attribute->getLabel(), values, this, attribute, compact,
                                           rebuildOnSelect);
    MenuButton *button = editor->init(attribute == m_activeField, !compact);
    button->m_reselectClosesField = true;
    m_radioGroup->addButton(button);
    return button;
}

// The values of every item of the setting, in item order.
template <class T>
std::vector<T> enumItemValues(const EnumAttribute<T> *attribute)
{
    std::vector<T> values;
    for (const auto &item : attribute->getItems())
        values.push_back(item->getValue());
    return values;
}

template <class T>
MenuButton *MenuScreen::addField(EnumAttribute<T> *attribute, bool rebuildOnSelect)
{
    return addEnum(attribute, enumItemValues(attribute), false, rebuildOnSelect);
}

template <class T>
MenuButton *MenuScreen::addField(EnumAttribute<T> *attribute, const std::vector<T> &values, bool rebuildOnSelect)
{
    return addEnum(attribute, values, false, rebuildOnSelect);
}

template <class T>
MenuButton *MenuScreen::addCompactFieldRow(EnumAttribute<T> *attribute, bool rebuildOnSelect)
{
    return addEnum(attribute, enumItemValues(attribute), true, rebuildOnSelect);
}

template <class T>
MenuButton *MenuScreen::addCompactFieldRow(EnumAttribute<T> *attribute, const std::vector<T> &values,
                                           bool rebuildOnSelect)
{
    return addEnum(attribute, values, true, rebuildOnSelect);
}

#endif
