#ifndef MENU_LOUDNESSNUMERICMENU_H
#define MENU_LOUDNESSNUMERICMENU_H

#include "menu/instrumentmenu.h"

class LoudnessNumericInstrument;

// The numeric loudness read-outs' page: which read-outs are active.
class LoudnessNumericMenu : public InstrumentMenu
{
public:
    explicit LoudnessNumericMenu(LoudnessNumericInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    LoudnessNumericInstrument *m_loudnessNumeric;
};

#endif
