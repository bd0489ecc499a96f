#ifndef MENU_GAINREDUCTIONMENU_H
#define MENU_GAINREDUCTIONMENU_H

#include "menu/instrumentmenu.h"

class GainReductionInstrument;

// The gain-reduction meter's page: the marker, the colours below and above it,
// and the way to the routing page.
class GainReductionMenu : public InstrumentMenu
{
public:
    explicit GainReductionMenu(GainReductionInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    using GainReductionMenuEvent = MemberEvent<GainReductionMenu>;
    using GainReductionMenuIntEvent = MemberIntEvent<GainReductionMenu>;

    void onRouting();

    GainReductionInstrument *m_gainReduction;
};

#endif
