#ifndef MENUBASE_DISABLEDEMOQUESTIONEVENT_H
#define MENUBASE_DISABLEDEMOQUESTIONEVENT_H

#include "menubase/questionevent.h"

// The answer to "Disable demo?": the question page goes and the help page
// below it is shown again; Yes also switches the demo off and saves.
class DisableDemoQuestionEvent : public QuestionEvent
{
public:
    void onAnswer(bool yes) override;
};

#endif
