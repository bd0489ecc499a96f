#ifndef MENU_RTAMENU_H
#define MENU_RTAMENU_H

#include "menu/instrumentmenu.h"

class RtaInstrument;

// The real-time analyser's page: filter, the high bar, weighting, bar
// layout, peak hold and colours, then the input, resolution, range,
// ballistics and reference.
class RtaMenu : public InstrumentMenu
{
public:
    explicit RtaMenu(RtaInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    RtaInstrument *m_rta;
};

#endif
