#ifndef MENU_PLAININSTRUMENTMENU_H
#define MENU_PLAININSTRUMENTMENU_H

#include "menubase/menuscreen.h"

class Instrument;

// The page of an instrument that has no keys section: titled with the
// instrument's label, with empty columns unless a subclass adds fields.
class PlainInstrumentMenu : public MenuScreen
{
public:
    explicit PlainInstrumentMenu(Instrument *instrument);

    void show() override;
    QString getTitle() override;

    Instrument *m_instrument;

protected:
    // The page's own fields, between the columns' set-up and their end.
    virtual void addFields();
};

#endif
