#ifndef MENU_DIALNORMMENU_H
#define MENU_DIALNORMMENU_H

#include "datamodel/dataattribute.h"
#include "instrument/barconfig.h"
#include "menu/instrumentmenu.h"

class DialnormInstrument;
class PpmBarConfig;

// The dialnorm instrument's page: the measuring time, the mode and the
// channels measured. The channel selection is edited as the shown flags of
// a bar block of the page's own, one bar per channel of the group, and
// written back as the instrument's index list whenever the frame asks
// whether the page is valid, and on Back and Save.
class DialnormMenu : public InstrumentMenu
{
public:
    explicit DialnormMenu(DialnormInstrument *dialnorm);
    ~DialnormMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    DialnormInstrument *m_dialnorm;
    PpmBarConfig *m_channelConfig;
    DataAttribute<BarConfig> m_channelConfigAttribute{true};
};

#endif
