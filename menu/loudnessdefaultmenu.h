#ifndef MENU_LOUDNESSDEFAULTMENU_H
#define MENU_LOUDNESSDEFAULTMENU_H

#include "menu/loudnessbasemenu.h"

// Loads the parameters of the EBU, ITU or ATSC standard into a Custom
// programme-loudness type and returns at once; the type stays Custom.
class LoudnessDefaultMenu : public LoudnessBaseMenu
{
public:
    using LoudnessDefaultMenuEvent = MemberEvent<LoudnessDefaultMenu>;
    using LoudnessDefaultMenuIntEvent = MemberIntEvent<LoudnessDefaultMenu>;

    explicit LoudnessDefaultMenu(AudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onEbu();
    void onItu();
    void onAtsc();
};

#endif
