#ifndef APPLICATION_TOUCHCALIBRATION_H
#define APPLICATION_TOUCHCALIBRATION_H

#include "application/calibrationservices.h"
#include "application/displayservices.h"
#include "application/touchcalibrationcheck.h"
#include "platform/qws/calibratedmousehandler.h"

#include <QPoint>
#include <QString>

#include <atomic>

class MyCalibratedMouseHandler;

// The touch calibration: the calibration file of the display variant, the
// one handler that turns raw controller points into screen points, and the
// three-point calibration screen that runs in place of the measuring screen
// while no calibration exists. The frame loop paints it (GUI thread); the
// touch state it follows is written by the hardware-update thread.
class TouchCalibration : public CalibrationServices
{
public:
    // The folder of the calibration files, each replaced whole.
    static constexpr const char *calibrationFolder = "/configfs/touchscreen";
    // calibrationFolder + "/pointercal-" + variant + ".txt" from the
    // ScreenResolution, rotation and AppSeikoDisplay settings.
    static QString getCalibrationFilename();

    // Names the file in POINTERCAL_FILE, where the handler reads it. Start-up
    // calls it while the process has no other thread: a setenv beside
    // another thread's getenv (Qt reads its variables in every thread it
    // starts) can crash that thread.
    static void exportCalibrationFilename();
    // Start-up, after the worker threads: creates the handler and reads the
    // file; without a file the calibration screen starts.
    void initTouchscreenCalibration();
    void deleteCalibrationHandler();
    // Asked for by the system menu: the screen runs again from its first
    // mark.
    void start();

    bool calibrationRunning() const override { return m_running.load(); }
    void paintCalibration() override;

    // The handler; null before start-up and after shutdown.
    MyCalibratedMouseHandler *handler() const { return m_handler; }
    QPoint transform(const QPoint &raw) const;
    int step() const { return m_step; }

private:
    struct Mark
    {
        PointerCalibrationData::Location location;
        bool right;
        bool bottom;
        const char *message;
    };

    void drawCalibrationCross(int x, int y, int w, int h, int colour);
    // One mark step: its cross, and on a new press its point pair.
    void paintMark(const Mark &mark, int colour);
    void finish(const DisplayServices::DrawTarget &target);
    // Touches that missed the marks: nothing is calibrated, the screen
    // says why and asks for the marks again.
    void refuse(TouchCalibrationCheck::Verdict verdict);
    void restartMarks();

    std::atomic<bool> m_running{false};
    int m_step = 0;
    // A press that began before the screen came up counts for no mark.
    bool m_waitForRelease = false;
    PointerCalibrationData m_data;
    QPoint m_lastTouch;
    MyCalibratedMouseHandler *m_handler = nullptr;
    QString m_text;
    // Why the last round's touches were refused; empty while none was.
    QString m_refusal;
};

extern TouchCalibration touchCalibration;

#endif
