/*
 * A question page built on the message page: Save and Cancel answer yes and no by setting the
 * shared event's answer and posting the event to the event sink. m_pending is set before posting
 * and cleared by the event's process after onAnswer, so presses in between are dropped.
 */
#include "menubase/questionmenu.h"

#include "menubase/eventsink.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/questionevent.h"

#include <QCoreApplication>

QuestionMenu::QuestionMenu(const std::shared_ptr<QuestionEvent> &event, const QString &text)
    : MessageMenu(text), m_event(event), m_saveCancelMode(false)
{
}

QuestionMenu::~QuestionMenu() = default;

QString QuestionMenu::getHelpName()
{
    return QStringLiteral("QuestionMenu");
}

void QuestionMenu::answer(bool yes)
{
    // One answer at a time: a second press before the first answer has run
    // would save, reboot or remove pages twice.
    if (!m_event || m_event->m_pending)
        return;
    m_event->m_answer = yes;
    m_event->m_pending = true;
    // Without an event sink nothing is posted, so pending is cleared again and a later press may
    // answer.
    if (EventSink *sink = EventSink::instance())
        sink->postEvent(m_event);
    else
        m_event->m_pending = false;
}

bool QuestionMenu::onSave()
{
    answer(true);
    return false;
}

bool QuestionMenu::onCancel()
{
    answer(false);
    return false;
}

void QuestionMenu::updateMainButtons()
{
    menuFrame->m_backButton->setVisible(false);
    menuFrame->m_saveButton->setVisible(true);
    menuFrame->m_cancelButton->setVisible(true);
    menuFrame->m_helpButton->setVisible(true);
    // In save/cancel mode the save and cancel buttons keep the captions they already carry, and
    // help is hidden.
    if (m_saveCancelMode) {
        menuFrame->m_helpButton->setVisible(false);
        return;
    }
    menuFrame->m_saveButton->setText(QCoreApplication::translate("QuestionMenu", "Yes"));
    menuFrame->m_cancelButton->setText(QCoreApplication::translate("QuestionMenu", "No"));
}
