#ifndef MENUBASE_REBOOTQUESTIONEVENT_H
#define MENUBASE_REBOOTQUESTIONEVENT_H

#include "menubase/questionevent.h"

// The answer to "your changes need a reboot": Save saves (and the device
// restarts or reboots as the changed settings require), Cancel throws the
// changes away and leaves the menu.
class RebootQuestionEvent : public QuestionEvent
{
public:
    void onAnswer(bool yes) override;
};

#endif
