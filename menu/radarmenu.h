#ifndef MENU_RADARMENU_H
#define MENU_RADARMENU_H

#include "menu/instrumentmenu.h"

class RadarInstrument;

// The loudness radar's page: instrument mode, the descriptors' integration,
// the radar's descriptors, speed, resolution and low-level mark.
class RadarMenu : public InstrumentMenu
{
public:
    explicit RadarMenu(RadarInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    RadarInstrument *m_radar;
};

#endif
