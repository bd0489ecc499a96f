#ifndef MENU_LOUDNESSLABELMENU_H
#define MENU_LOUDNESSLABELMENU_H

#include "menubase/menuscreen.h"

class AudioGroup;
class LoudnessLoudnessType;

// The short captions the loudness instruments print on their momentary,
// short-term and integrated bars, edited in the live programme-loudness
// type of the group. The type is taken once, when the page is made.
class LoudnessLabelMenu : public MenuScreen
{
public:
    explicit LoudnessLabelMenu(AudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    AudioGroup *m_audioGroup;
    LoudnessLoudnessType *m_loudnessType;
};

#endif
