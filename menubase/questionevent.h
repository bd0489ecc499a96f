#ifndef MENUBASE_QUESTIONEVENT_H
#define MENUBASE_QUESTIONEVENT_H

#include "menubase/event.h"

// The answer of a question page: the page sets the answer and posts the
// event; the subclass acts on it. While a posted answer has not run yet the
// event is pending, and the page takes no second answer.
class QuestionEvent : public Event
{
public:
    void process() override;
    virtual void onAnswer(bool yes) = 0;

    bool m_answer = false;
    bool m_pending = false;
};

#endif
