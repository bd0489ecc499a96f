/*
 * Runs the touchscreen calibration as a page painted each frame. start resets the marks and sets
 * the running flag, and each call of paintCalibration clears the screen and draws the current mark
 * with the instruction text. m_step counts through three marks: even steps draw a mark and record
 * a touch on it, and odd steps wait for the finger to lift. After the third mark, finish checks
 * the points and either writes them through the handler or refuses them and restarts the marks,
 * with the reason shown. The calibration file name depends on resolution, rotation and the Seiko
 * setting.
 */
#include "application/touchcalibration.h"

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/mycalibratedmousehandler.h"
#include "application/settingsservices.h"
#include "config/globalconfig.h"
#include "hardware/systemutils.h"
#include "hardware/touchgestures.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"

#include <QCoreApplication>
#include <QFile>
#include <QSize>

#include <cstdio>
#include <cstdlib>

TouchCalibration touchCalibration;

namespace {

// Scheme role of the calibration marks.
const int markColourRole = 21;
const int white = 0xFFFF;

struct CalibrationVariant
{
    ScreenResolution resolution;
    bool rotated;
    bool seiko;
    const char *variant;
};

// The size-9 Seiko entries name the same files as the plain ones; only size 7 has its own Seiko
// files.
const CalibrationVariant calibrationVariants[] = {
    {ScreenResolution9, true, false, "9-90"},  {ScreenResolution9, false, false, "9-0"},
    {ScreenResolution9, true, true, "9-90"},   {ScreenResolution9, false, true, "9-0"},
    {ScreenResolution7, true, false, "7-90"},  {ScreenResolution7, false, false, "7-0"},
    {ScreenResolution7, true, true, "7-90-seiko"}, {ScreenResolution7, false, true, "7-0-seiko"},
};

QPoint rawTouchPoint()
{
    return QPoint(lastTouchX.load(), lastTouchY.load());
}

} // namespace

QString TouchCalibration::getCalibrationFilename()
{
    const bool rotated = globalConfig.rotation.value;
    const bool seiko = globalConfig.AppSeikoDisplay.value;
    const ScreenResolution resolution = globalConfig.ScreenResolution.getValue();
    QString variant;
    // If no entry matches, the variant stays empty and the name ends in "pointercal-.txt".
    for (const CalibrationVariant &entry : calibrationVariants) {
        if (entry.resolution == resolution && entry.rotated == rotated && entry.seiko == seiko)
            variant = QString::fromLatin1(entry.variant);
    }
    return QLatin1String(calibrationFolder) + QStringLiteral("/pointercal-") + variant + QStringLiteral(".txt");
}

void TouchCalibration::exportCalibrationFilename()
{
    // Any value already set is overwritten, because the last argument is 1.
    setenv("POINTERCAL_FILE", getCalibrationFilename().toLocal8Bit().constData(), 1);
}

void TouchCalibration::initTouchscreenCalibration()
{
    FunctionTrace trace("application/touchcalibration.cpp", "initTouchscreenCalibration");
    const QString file = getCalibrationFilename();
    // A handler from an earlier call is deleted first, so a repeated call does not leak it.
    delete m_handler;
    m_handler = new MyCalibratedMouseHandler;
    // A file that exists and can be read is used as it is; a missing or unreadable file starts a
    // calibration round instead.
    if (QFile::exists(mappedPath(file)) && m_handler->readCalibration())
        return;
    if (QFile::exists(mappedPath(file)))
        std::printf("warning: TouchCalibration::initTouchscreenCalibration: unreadable calibration file %s\n",
                    file.toLocal8Bit().constData());
    start();
}

void TouchCalibration::deleteCalibrationHandler()
{
    delete m_handler;
    m_handler = nullptr;
}

void TouchCalibration::start()
{
    m_refusal.clear();
    restartMarks();
    m_running = true;
}

void TouchCalibration::restartMarks()
{
    m_step = 0;
    m_data = PointerCalibrationData();
    // The finger that pressed the key asking for the calibration, or that
    // touched the last mark of a refused round, may still be down: it
    // marks nothing.
    m_waitForRelease = touchPressed;
}

QPoint TouchCalibration::transform(const QPoint &raw) const
{
    return m_handler ? m_handler->transform(raw) : raw;
}

void TouchCalibration::drawCalibrationCross(int x, int y, int w, int h, int colour)
{
    DisplayServices *display = DisplayServices::instance();
    display->drawLine(x, y, x + w, y + h, colour);
    display->drawLine(x + w, y, x, y + h, colour);
}

void TouchCalibration::paintMark(const Mark &mark, int colour)
{
    const DisplayServices::DrawTarget target = DisplayServices::instance()->drawTarget();
    const int w = target.appWidth;
    const int h = target.appHeight;
    // Marks sit a tenth of the app size in from the edges. On 800x480 the top-right mark is at
    // (720, 48), and its cross is 24 pixels wide, shifted 12 up and left so that it is centred on
    // that point.
    const QPoint screen(mark.right ? w - w / 10 : w / 10, mark.bottom ? h - h / 10 : h / 10);
    const int size = h / 20;
    const int offset = -(h / 40);
    drawCalibrationCross(screen.x() + offset, screen.y() + offset, size, size, colour);
    // Lifting the finger clears the wait, so the next press can record a point.
    if (!touchPressed)
        m_waitForRelease = false;
    if (!touchPressed || m_waitForRelease)
        return;
    const QPoint raw = rawTouchPoint();
    // One long press must not count for two marks.
    if (mark.location != PointerCalibrationData::TopLeft && raw == m_lastTouch)
        return;
    m_data.screenPoints[mark.location] = screen;
    m_data.devPoints[mark.location] = raw;
    std::printf(mark.message, raw.x(), raw.y());
    std::fflush(stdout);
    m_lastTouch = raw;
    // The step turns odd, so paintCalibration now waits for the finger to lift before showing the
    // next mark.
    ++m_step;
}

void TouchCalibration::finish(const DisplayServices::DrawTarget &target)
{
    // The controller reports the points of the frame buffer.
    const TouchCalibrationCheck::Verdict verdict =
        TouchCalibrationCheck::check(m_data, QSize(target.appWidth, target.appHeight),
                                     QSize(target.framebufferWidth, target.framebufferHeight));
    // Any verdict other than Taken discards all three points and starts again from the first mark.
    if (verdict != TouchCalibrationCheck::Taken) {
        refuse(verdict);
        return;
    }
    m_refusal.clear();
    // The new file is renamed over the old one, so a failed write keeps the
    // previous calibration on disk.
    if (m_handler && !m_handler->calibrate(&m_data))
        std::printf("warning: TouchCalibration::paintCalibration: calibration not written\n");
    syncFileSystems();
}

void TouchCalibration::refuse(TouchCalibrationCheck::Verdict verdict)
{
    std::printf("calibration refused: %s\n", TouchCalibrationCheck::logReason(verdict));
    std::fflush(stdout);
    // The reason is shown above the instructions until a new start or a round that is taken.
    m_refusal = QCoreApplication::translate("Calibration", TouchCalibrationCheck::reason(verdict));
    restartMarks();
}

void TouchCalibration::paintCalibration()
{
    static const Mark marks[] = {
        {PointerCalibrationData::TopLeft, false, false, "calibration top left: %i %i\n"},
        {PointerCalibrationData::TopRight, true, false, "calibration top right: %i %i\n"},
        {PointerCalibrationData::BottomRight, true, true, "calibration bottom right: %i %i\n"},
    };
    DisplayServices *display = DisplayServices::instance();
    if (!display)
        return;
    const DisplayServices::DrawTarget target = display->drawTarget();
    display->resetClipRect();
    display->fillRect(0, 0, target.appWidth, target.appHeight, 0);
    const SettingsServices *settings = SettingsServices::instance();
    const int colour = settings ? settings->schemeColor(markColourRole) : white;
    // m_step reaches 5 only when finish took the points, because a refusal resets it to 0; the
    // frame after that ends the run instead of drawing.
    if (m_step == 5) {
        m_running = false;
        m_step = 0;
        // The screen painted over every page: the measuring screen draws
        // its pages whole again, the parts it paints only once included.
        requestScreenClear();
        return;
    }
    // Steps 0, 2 and 4 show marks 0, 1 and 2; steps 1 and 3 draw only the text until the finger
    // lifts.
    if (m_step % 2 == 0) {
        paintMark(marks[m_step / 2], colour);
        // When the third mark has just been recorded, the check runs in this same frame.
        if (m_step == 5)
            finish(target);
    } else if (!touchPressed) {
        ++m_step;
    }
    // The text is translated on the first paint and kept afterwards.
    if (m_text.isEmpty())
        m_text = QCoreApplication::translate("Calibration",
                                             "Touchscreen calibration:\nPlease press precisely\nat the \"X\" marked position.");
    const QString text = m_refusal.isEmpty() ? m_text : m_refusal + QStringLiteral("\n\n") + m_text;
    // toLatin1 turns characters outside Latin-1 into question marks.
    display->drawMultiLineText14(0, 0, target.appWidth, target.appHeight, white, text.toLatin1().constData());
}
