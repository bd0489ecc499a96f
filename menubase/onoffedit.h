#ifndef MENUBASE_ONOFFEDIT_H
#define MENUBASE_ONOFFEDIT_H

#include "menubase/event.h"

#include <QString>

class MenuButton;
class Widget;

// An inline switch: a label, then an "on" and an "off" button. A press
// writes the value, then runs afterSelect.
class OnOffEdit : public Event
{
public:
    using OnOffEditEvent = MemberEvent<OnOffEdit>;
    using OnOffEditIntEvent = MemberIntEvent<OnOffEdit>;

    OnOffEdit(Widget *parent, const QString &label);
    ~OnOffEdit() override;

    void process() override;
    virtual bool getValue() = 0;
    virtual void setValue(bool value) = 0;
    virtual void afterSelect() {}

    void init();
    void onOn();
    void onOff();
    MenuButton *createItemButton(Widget *parent, const QString &text, void (OnOffEdit::*member)());
    MenuButton *createItemButton(Widget *parent, const QString &text, void (OnOffEdit::*member)(int), int index);

    Widget *m_parent;
    QString m_label;
};

#endif
