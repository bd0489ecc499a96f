#ifndef MENU_VECTORSCOPEMENU_H
#define MENU_VECTORSCOPEMENU_H

#include "menu/instrumentmenu.h"

class VectorscopeInstrument;

// The vectorscope's page: AGC, grid line and colours, then the input, the
// channel mode and the grid type where the group offers them.
class VectorscopeMenu : public InstrumentMenu
{
public:
    explicit VectorscopeMenu(VectorscopeInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    VectorscopeInstrument *m_vectorscope;
};

#endif
