#include "application/framepacer.h"

#include "application/workerthreads.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace {

const QEvent::Type frameEventType = QEvent::Type(QEvent::registerEventType());

} // namespace

FramePacer::FramePacer(std::function<uint64_t()> frame, int stalledBlankMs)
    : m_frame(std::move(frame)), m_stalledBlankMs(stalledBlankMs)
{
    m_stallTimer.setSingleShot(true);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] { runFrame(); });
}

// No blank reaches this object once it is gone; a frame posted before is
// withdrawn with it.
FramePacer::~FramePacer()
{
    setFramePacer(nullptr);
}

void FramePacer::start()
{
    setFramePacer(this);
    m_stallTimer.start(0);
}

void FramePacer::blank()
{
    if (!m_framePosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(frameEventType));
}

bool FramePacer::event(QEvent *event)
{
    if (event->type() != frameEventType)
        return QObject::event(event);
    // The next blank posts again from here on. The blanks posted together
    // count as one, the latest: a frame runs if any came after the last
    // flip.
    m_framePosted = false;
    if (vsyncBlankCount() > m_blankBeforeFlip)
        runFrame();
    return true;
}

void FramePacer::runFrame()
{
    m_stallTimer.stop();
    ++m_framesRun;
    m_blankBeforeFlip = m_frame();
    m_stallTimer.start(m_stalledBlankMs);
}
