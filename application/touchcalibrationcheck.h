#ifndef APPLICATION_TOUCHCALIBRATIONCHECK_H
#define APPLICATION_TOUCHCALIBRATIONCHECK_H

#include "platform/qws/calibratedmousehandler.h"

#include <QSize>

// Whether the three touches of a calibration can have been on its three
// marks (top left, top right, bottom right), judged from their raw points
// against the marks' screen points. A calibration from touches that missed
// the marks would put every later touch elsewhere, with no key left to
// undo it, so such touches are refused before anything is calibrated.
class TouchCalibrationCheck
{
public:
    enum Verdict {
        Taken,
        // Touches far closer together than the marks.
        TooClose,
        // Touches farther apart than the marks, on a line, or stretched
        // one way of the screen far more than the other.
        OffScale,
        // Touches that span the marks but fit them only in another order,
        // or only mirrored.
        WrongOrder,
        // Touches that would leave a strip of the screen beyond the panel's
        // reach, and with it the keys there.
        OutOfReach,
    };

    // Screen pixels per raw controller unit of a panel as fitted: the
    // controller reports frame-buffer pixels, which the canvas may scale.
    static double nominalScale(int appWidth, int appHeight, int framebufferWidth, int framebufferHeight);
    // The touches of `data` against its marks on a canvas of the given size,
    // from a panel that reports the points of a frame buffer of the given
    // size.
    static Verdict check(const PointerCalibrationData &data, const QSize &canvas, const QSize &framebuffer);
    // The reason a verdict gives, untranslated (context "Calibration"), and
    // the words of the log; empty for Taken.
    static const char *reason(Verdict verdict);
    static const char *logReason(Verdict verdict);
};

#endif
