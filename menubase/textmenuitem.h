#ifndef MENUBASE_TEXTMENUITEM_H
#define MENUBASE_TEXTMENUITEM_H

#include "menubase/keyboardmenuitem.h"

class StringAttribute;

// A text field of a page: the on-screen keyboard in the detail area writes
// every key into the live setting and the field button.
class TextMenuItem : public KeyboardMenuItem
{
public:
    TextMenuItem(MenuScreen *screen, Group *parent, StringAttribute *attribute, bool compact, int keyboardType);

protected:
    QString valueText() const override;
    void store(const QString &text) override;

private:
    StringAttribute *m_attribute;
};

#endif
