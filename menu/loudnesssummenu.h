#ifndef MENU_LOUDNESSSUMMENU_H
#define MENU_LOUDNESSSUMMENU_H

#include "menu/instrumentmenu.h"

class LoudnessSumInstrument;

// The summed loudness bars' page: orientation, numeric read-out, each bar's
// tolerance range, the bar block's colours, active bars and peak hold.
class LoudnessSumMenu : public InstrumentMenu
{
public:
    explicit LoudnessSumMenu(LoudnessSumInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    LoudnessSumInstrument *m_loudnessSum;
};

#endif
