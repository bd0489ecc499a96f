#ifndef MENUBASE_INTMENUITEM_H
#define MENUBASE_INTMENUITEM_H

#include "menubase/keyboardmenuitem.h"

template <class T>
class NumericAttribute;

// An integer field typed on the digit keyboard: every key reads the text as
// a decimal number (saturated to the int range, 0 without digits) into the
// live setting.
class IntMenuItem : public KeyboardMenuItem
{
public:
    IntMenuItem(MenuScreen *screen, Group *parent, NumericAttribute<int> *attribute, bool compact,
                int keyboardType);

protected:
    QString valueText() const override;
    void store(const QString &text) override;

private:
    NumericAttribute<int> *m_attribute;
};

#endif
