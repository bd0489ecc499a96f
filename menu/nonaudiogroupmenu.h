#ifndef MENU_NONAUDIOGROUPMENU_H
#define MENU_NONAUDIOGROUPMENU_H

#include "menu/instrumentgroupmenu.h"

class NonAudioGroup;

// The page of the preset's group without audio input (time-code reader, SDI
// interface status, global keyboard): the common group page and nothing
// more. An empty group opens on its add list.
class NonAudioGroupMenu : public InstrumentGroupMenu
{
public:
    using NonAudioGroupMenuEvent = MemberEvent<NonAudioGroupMenu>;
    using NonAudioGroupMenuIntEvent = MemberIntEvent<NonAudioGroupMenu>;

    explicit NonAudioGroupMenu(NonAudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    Instrument *createByType(const QString &className) override;

    NonAudioGroup *m_nonAudioGroup;
};

#endif
