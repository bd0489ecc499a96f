#ifndef MENUBASE_QUESTIONMENU_H
#define MENUBASE_QUESTIONMENU_H

#include "menubase/messagemenu.h"

#include <memory>

class QuestionEvent;

// A yes/no question: Save and Cancel are the answers (reading Yes and No
// unless in save/cancel mode), handed to the question's event. The page
// stays on the stack; the answer's handler decides what happens to it.
class QuestionMenu : public MessageMenu
{
public:
    QuestionMenu(const std::shared_ptr<QuestionEvent> &event, const QString &text);
    ~QuestionMenu() override;

    QString getHelpName() override;
    bool onSave() override;
    bool onCancel() override;
    void updateMainButtons() override;

    std::shared_ptr<QuestionEvent> m_event;
    bool m_saveCancelMode;

private:
    void answer(bool yes);
};

#endif
