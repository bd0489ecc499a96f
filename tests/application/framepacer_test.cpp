#include "application/framepacer.h"
#include "application/workerthreads.h"
#include "support/corefixture.h"
#include "support/eventually.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <utility>

namespace {

// Frames started by blanks the test signals itself. Each frame records the
// blank count its flip follows; the next frame sees blanks come while it
// runs, before its flip (a long frame, the menu copy's own waits) or after
// it (a flip that waits for the blank itself, as on the device).
class FramePacerTest : public CoreFixture
{
protected:
    uint64_t frame()
    {
        ++m_frames;
        for (int i = std::exchange(m_blanksBeforeFlip, 0); i > 0; --i)
            signalVerticalBlank();
        const uint64_t beforeFlip = vsyncBlankCount();
        for (int i = std::exchange(m_blanksAfterFlip, 0); i > 0; --i)
            signalVerticalBlank();
        return beforeFlip;
    }

    static void serveEvents() { QCoreApplication::processEvents(); }

    int m_frames = 0;
    int m_blanksBeforeFlip = 0;
    int m_blanksAfterFlip = 0;
};

} // namespace

// One frame per blank after the flip: blanks that come before a posted frame
// ran start one frame, not one each; a blank the frame outlasted or waited
// for itself starts none; the blank that ends a flip that waits starts the
// next frame at once.
TEST_F(FramePacerTest, AFrameStartsAtTheFirstBlankAfterThePreviousFlip)
{
    FramePacer pacer([this] { return frame(); }, 60000);
    pacer.start();
    ASSERT_TRUE(eventually([&] {
        serveEvents();
        return m_frames == 1;
    }));
    struct Step
    {
        const char *what;
        int blanks;
        int beforeFlip;
        int afterFlip;
        int frames;
    };
    const Step steps[] = {
        {"no blank, no frame", 0, 0, 0, 0},
        {"one blank, one frame", 1, 0, 0, 1},
        {"three blanks before the loop ran: one frame", 3, 0, 0, 1},
        {"a frame that outlasts its blank", 1, 1, 0, 1},
        {"...starts none at that blank", 0, 0, 0, 0},
        {"a frame whose flip waits for the blank is followed at once", 1, 0, 1, 2},
        {"...and then waits again", 0, 0, 0, 0},
        {"three blanks in a frame, the last after its flip", 1, 2, 1, 2},
    };
    for (const Step &step : steps) {
        const int before = m_frames;
        m_blanksBeforeFlip = step.beforeFlip;
        m_blanksAfterFlip = step.afterFlip;
        for (int i = 0; i < step.blanks; ++i)
            signalVerticalBlank();
        for (int pass = 0; pass < 5; ++pass)
            serveEvents();
        EXPECT_EQ(m_frames - before, step.frames) << step.what;
    }
    EXPECT_EQ(pacer.framesRun(), m_frames);
}

// A display whose blank never comes still gets frames, one each stall
// interval, and events posted meanwhile run between them: the frames go on,
// however slowly a loaded machine serves them, and never come faster than
// the interval (less the 5 % that Qt's coarse timers may fire early).
TEST_F(FramePacerTest, WithoutBlanksFramesGoOnAtTheStallInterval)
{
    const int stallMs = 20;
    const int intervals = 10;
    FramePacer pacer([this] { return frame(); }, stallMs);
    QElapsedTimer clock;
    clock.start();
    pacer.start();
    EXPECT_TRUE(eventually(
        [this] {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            return m_frames > intervals;
        },
        qint64(programStateSeconds * 1000)));
    EXPECT_GE(clock.elapsed(), intervals * stallMs * 95 / 100);
}
