#include "menubase/questionevent.h"

void QuestionEvent::process()
{
    // Still pending while the answer is handled: a press of an answer
    // button that the handler's own events meet is ignored.
    onAnswer(m_answer);
    m_pending = false;
}
