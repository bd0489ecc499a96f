#ifndef MENU_MOVINGCOILMENU_H
#define MENU_MOVINGCOILMENU_H

#include "menu/instrumentmenu.h"

class MovingCoilInstrument;

// The needle meter's settings page. Every build first brings the
// instrument's settings into line with its mode, so the fields offered
// always suit the mode, the type and the peak indicator just chosen.
class MovingCoilMenu : public InstrumentMenu
{
public:
    explicit MovingCoilMenu(MovingCoilInstrument *movingCoil);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    void addIntegrationFieldRow();

    MovingCoilInstrument *m_movingCoil;

private:
    void addBritishPeakRow();
};

#endif
