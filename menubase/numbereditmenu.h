#ifndef MENUBASE_NUMBEREDITMENU_H
#define MENUBASE_NUMBEREDITMENU_H

#include "datamodel/numericattribute.h"
#include "menubase/menuscreen.h"
#include "menubase/numberslider.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

// The number field of a page: a number slider in the detail area writes
// every move straight into the live setting (int values truncated toward
// zero; minus infinity is a float setting's off).
template <class T>
class NumberEditMenu : public NumberEdit
{
public:
    NumberEditMenu(Group *parent, Widget *detail, const NumberSliderInfo &info, MenuScreen *screen,
                   NumericAttribute<T> *attribute, bool compact, bool showValue, bool rebuildOnSelect)
        : NumberEdit(parent, detail, info),
          m_screen(screen),
          m_attribute(attribute),
          m_compact(compact),
          m_showValue(showValue),
          m_rebuildOnSelect(rebuildOnSelect)
    {
    }

    void setValue(float value) override
    {
        m_attribute->value = toValue(value);
        if (m_rebuildOnSelect)
            m_screen->showThis();
    }

    QString getText() override
    {
        if (!m_showValue)
            return m_attribute->getLabel();
        if (m_compact)
            return m_attribute->getLabel() + QLatin1Char('\n') + m_attribute->getDisplayValue();
        return m_attribute->getDisplayValue();
    }

    float getValue() override { return float(m_attribute->value); }

    void onActivate() override
    {
        m_screen->setDetailSubtitle(
            QCoreApplication::translate("Menu", "Selection: %1").arg(m_attribute->getLabel()));
        m_screen->m_activeField = m_attribute;
    }

    MenuScreen *m_screen;
    NumericAttribute<T> *m_attribute;
    bool m_compact;
    bool m_showValue;
    bool m_rebuildOnSelect;

private:
    static T toValue(float value);
};

// Truncated toward zero and kept in the int range (0 for not a number): a
// float that an int cannot hold must not become undefined.
inline int saturatedInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(value);
}

template <>
inline int NumberEditMenu<int>::toValue(float value)
{
    return saturatedInt(value);
}

template <>
inline float NumberEditMenu<float>::toValue(float value)
{
    return value;
}

#endif
