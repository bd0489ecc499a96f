#ifndef MENU_LOUDNESSBASEMENU_H
#define MENU_LOUDNESSBASEMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

class AudioGroup;
class LoudnessType;

// The common base of the loudness pages of one audio group: it holds the
// group (not owned) and reads the group's current loudness type afresh at
// every call, since choosing a standard replaces the type object.
class LoudnessBaseMenu : public MenuScreen
{
public:
    using LoudnessBaseMenuEvent = MemberEvent<LoudnessBaseMenu>;
    using LoudnessBaseMenuIntEvent = MemberIntEvent<LoudnessBaseMenu>;

    explicit LoudnessBaseMenu(AudioGroup *group);

    // The group's loudness type; null without one or without a group.
    LoudnessType *getLoudnessType() const;

    // A stored weighting as a working copy may hold it: within minimum and
    // maximum, switched off only where that is allowed, and the fallback for
    // a value that is no number.
    static float boundedWeighting(float value, float minimum, float maximum, bool offAllowed, float fallback);

    AudioGroup *m_audioGroup;
};

#endif
