/*
 * Runs the firmware update page. The constructor registers a one-second timer and starts the
 * worker thread. Each tick of onTimer redraws the progress line; once the worker has finished, it
 * reads the exit status, sets m_state and calls finishUpdate, which stops the timer and brings
 * back the Back key. m_state decides what Back says and does: Reboot after a success, plain Back
 * after a failure. The destructor unregisters the timer, joins the worker and returns to real-time
 * priority.
 */
#include "menu/updatemenu.h"

#include "config/globalconfighost.h"
#include "menu/updatethread.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/spacer.h"
#include "menubase/timerregistry.h"
#include "platform/threadpriority.h"

#include <QCoreApplication>

#include <unistd.h>

const int UpdateMenu::defaultTimeoutMs = UpdateThread::defaultTimeoutMs;

namespace {

void rebootDevice()
{
    if (GlobalConfigHost *host = GlobalConfigHost::instance())
        host->rebootSystem();
}

} // namespace

void UpdateTimer::onTimer()
{
    m_menu->onTimer();
}

UpdateMenu::UpdateMenu(const QString &baseName, const QString &fileName, int timeoutMs)
    : m_baseName(baseName),
      m_fileName(fileName),
      m_statusLabel(nullptr),
      m_state(Running),
      m_ticks(0),
      m_timer(std::make_unique<UpdateTimer>(this)),
      m_thread(std::make_unique<UpdateThread>(baseName, fileName, timeoutMs))
{
    // The worker and the update program need processor time next to the
    // frame loop.
    ThreadPriority::setNormal();
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->addTimer(m_timer.get());
    m_thread->start(QThread::InheritPriority);
    usleep(10000);
}

UpdateMenu::~UpdateMenu()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->forgetTimer(m_timer.get());
    // The registry drops its pointer before the timer object is destroyed, so no tick can reach
    // freed memory.
    m_timer.reset();
    // A page destroyed during the update waits for the program (its
    // time-out bounds the wait).
    m_thread->wait();
    m_thread.reset();
    // Undoes the constructor's setNormal once the worker has been joined.
    ThreadPriority::setRealTime(1);
}

void UpdateMenu::show()
{
    createMainAndDetailContent(false);
    const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    new Label(m_mainList, QCoreApplication::translate("UpdateMenu", "Firmware: %1").arg(m_baseName), alignment);
    m_statusLabel = new Label(m_mainList, QStringLiteral(" "), alignment);
    finishContent();
}

QString UpdateMenu::getTitle()
{
    return QCoreApplication::translate("UpdateMenu", "Firmware Update");
}

QString UpdateMenu::getHelpName()
{
    return QStringLiteral("UpdateMenu");
}

QString UpdateMenu::getBackText()
{
    if (m_state == Succeeded)
        return QCoreApplication::translate("UpdateMenu", "Reboot");
    return QCoreApplication::translate("Menu", "Back");
}

void UpdateMenu::updateMainButtons()
{
    if (!menuFrame || !menuFrame->m_backButton)
        return;
    // Back stays hidden while the update runs, so the page cannot be left. Save, Cancel and Help
    // are hidden in every state.
    menuFrame->m_backButton->setVisible(m_state != Running);
    menuFrame->m_backButton->setText(getBackText());
    menuFrame->m_saveButton->setVisible(false);
    menuFrame->m_cancelButton->setVisible(false);
    menuFrame->m_helpButton->setVisible(false);
}

bool UpdateMenu::onBack()
{
    // Back always leaves the page; only after a success does it ask for a reboot first.
    if (m_state == Succeeded)
        rebootDevice();
    return true;
}

void UpdateMenu::setStatus(const QString &text)
{
    if (m_statusLabel)
        m_statusLabel->setText(text);
}

void UpdateMenu::onTimer()
{
    // The count keeps rising after the update ends. The line shows m_ticks modulo 8 stars, so tick
    // 9 shows one star and tick 8 shows none.
    ++m_ticks;
    if (m_state != Running)
        return;
    setStatus(QCoreApplication::translate("UpdateMenu", "Update in progress. This will take up to 10 minutes.")
              + QLatin1Char(' ') + QString(m_ticks % 8, QLatin1Char('*')));
    if (!m_thread->isFinished())
        return;
    const int status = m_thread->exitStatus();
    // A worker that was killed at the time-out, was ended by a signal or could not start reports
    // -1, so it is shown as "error code -1".
    if (status != 0) {
        setStatus(QCoreApplication::translate("UpdateMenu", "Update failed, error code %1").arg(status));
        m_state = Failed;
    } else {
        setStatus(QCoreApplication::translate("UpdateMenu", "Update finished, click Reboot"));
        m_state = Succeeded;
        // The reboot is requested as soon as the update succeeds; the Reboot key asks for it
        // again.
        rebootDevice();
    }
    finishUpdate();
}

void UpdateMenu::finishUpdate()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->removeTimer(m_timer.get());
    updateMainButtons();
}
