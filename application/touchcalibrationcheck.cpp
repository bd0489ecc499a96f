#include "application/touchcalibrationcheck.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How far a calibration may stray from a panel as fitted, as a factor either
// way on a distance between touches. The controller reports frame-buffer
// pixels; mounting tolerances and a resistive panel's compressed edges take
// a tenth or two from that, and a touch a few pixels beside its 14-pixel
// cross changes a distance between marks (218 pixels at the least) by a few
// per cent. Half or twice the distance is far beyond both, and far from
// three touches in one spot.
const double scaleTolerance = 2.0;

// How wide a strip along the screen's edges a calibration may leave beyond
// the panel's reach, in frame-buffer pixels. The calibration carries the
// marks, a tenth of the screen in from its edges, out to the whole panel,
// and a touch's miss grows on the way: touches each up to 6 pixels off
// their crosses either way move the panel's edge by up to 20 pixels in the
// corner no mark lies near, so they are still taken; touches that put the
// Menu key beyond reach miss by some 90. A strip of 20 does not keep half
// of every edge key in reach: most keys begin 11 or more pixels in, but the
// instrument bar's right key upright (x 246 to 263 of 272) begins 8 in, and
// a calibration that leaves the whole strip unreached keeps only 3 to 6 of
// its pixels within reach. A narrower strip would refuse careful touches.
const double reachMargin = 20;

const PointerCalibrationData::Location calibrationMarks[3] = {
    PointerCalibrationData::TopLeft, PointerCalibrationData::TopRight, PointerCalibrationData::BottomRight};

const int markPairs[3][2] = {{0, 1}, {1, 2}, {0, 2}};

// The raw touches, and where a panel as fitted would report the marks (up
// to its turn and offset); the screen in the same units, and the points
// the panel reports.
struct CalibrationTriangle
{
    QPointF raw[3];
    QPointF fitted[3];
    QRectF screen;
    QRectF panel;
};

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Twice the signed area; its sign is the way round the corners go.
double signedArea(const QPointF (&corners)[3])
{
    const QPointF u = corners[1] - corners[0];
    const QPointF v = corners[2] - corners[0];
    return u.x() * v.y() - u.y() * v.x();
}

// A pair's raw distance over the distance a panel as fitted reports between
// their marks.
double pairRatio(const CalibrationTriangle &t, const int (&pair)[2])
{
    return distance(t.raw[pair[0]], t.raw[pair[1]]) / distance(t.fitted[pair[0]], t.fitted[pair[1]]);
}

// The raw sides over the fitted ones, shortest with shortest: what the
// touches span whichever mark each one took.
std::array<double, 3> sortedSideRatios(const CalibrationTriangle &t)
{
    std::array<double, 3> raw;
    std::array<double, 3> fitted;
    for (int i = 0; i < 3; ++i) {
        raw[i] = distance(t.raw[markPairs[i][0]], t.raw[markPairs[i][1]]);
        fitted[i] = distance(t.fitted[markPairs[i][0]], t.fitted[markPairs[i][1]]);
    }
    std::sort(raw.begin(), raw.end());
    std::sort(fitted.begin(), fitted.end());
    return {raw[0] / fitted[0], raw[1] / fitted[1], raw[2] / fitted[2]};
}

bool touchesTooClose(const CalibrationTriangle &t)
{
    for (double ratio : sortedSideRatios(t)) {
        if (ratio < 1 / scaleTolerance)
            return true;
    }
    return false;
}

// Sides too long, or a triangle too flat (or too large) for its sides.
bool touchesOffScale(const CalibrationTriangle &t)
{
    for (double ratio : sortedSideRatios(t)) {
        if (ratio > scaleTolerance)
            return true;
    }
    const double areaRatio = std::abs(signedArea(t.raw) / signedArea(t.fitted));
    return areaRatio < 1 / (scaleTolerance * scaleTolerance) || areaRatio > scaleTolerance * scaleTolerance;
}

// Touches that span the marks but fit them only in another order, or only
// mirrored: the controller's axes turn with the screen's but are never
// mirrored.
bool touchesInTheWrongOrder(const CalibrationTriangle &t)
{
    if (signedArea(t.raw) * signedArea(t.fitted) <= 0)
        return true;
    for (const auto &pair : markPairs) {
        const double ratio = pairRatio(t, pair);
        if (ratio < 1 / scaleTolerance || ratio > scaleTolerance)
            return true;
    }
    return false;
}

// Touches that fit the marks in this order but stretch one way of the
// screen more than the other beyond what a panel's skew explains: marks
// touched where those of the other orientation lie, say.
bool touchesStretchedOneWay(const CalibrationTriangle &t)
{
    double least = pairRatio(t, markPairs[0]);
    double most = least;
    for (const auto &pair : markPairs) {
        least = std::min(least, pairRatio(t, pair));
        most = std::max(most, pairRatio(t, pair));
    }
    return most > scaleTolerance * least;
}

// The transformation that takes (0, 0), (1, 0) and (0, 1) to the corners.
QTransform triangleBasis(const QPointF (&corners)[3])
{
    const QPointF u = corners[1] - corners[0];
    const QPointF v = corners[2] - corners[0];
    return QTransform(u.x(), u.y(), v.x(), v.y(), corners[0].x(), corners[0].y());
}

// The whole panel, carried onto the screen by the calibration the touches
// make, leaves more than a thin strip along an edge out of reach: keys
// there could not be touched, the Menu key that leads back to the
// calibration among them.
bool touchesLeaveTheScreenOutOfReach(const CalibrationTriangle &t)
{
    bool invertible = false;
    const QTransform rawToScreen = triangleBasis(t.raw).inverted(&invertible) * triangleBasis(t.fitted);
    if (!invertible)
        return true;
    const QPolygonF reach = rawToScreen.map(QPolygonF(t.panel));
    const QRectF inner = t.screen.adjusted(reachMargin, reachMargin, -reachMargin, -reachMargin);
    for (const QPointF &corner : {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()}) {
        if (!reach.containsPoint(corner, Qt::OddEvenFill))
            return true;
    }
    return false;
}

struct CalibrationReason
{
    TouchCalibrationCheck::Verdict verdict;
    const char *text;
    const char *logText;
};

const CalibrationReason calibrationReasons[] = {
    {TouchCalibrationCheck::TooClose,
     QT_TRANSLATE_NOOP("Calibration", "Calibration not taken:\nthe touches lay\ntoo close together."),
     "touches too close together"},
    {TouchCalibrationCheck::OffScale,
     QT_TRANSLATE_NOOP("Calibration", "Calibration not taken:\nthe touches do not fit\nthe size of the screen."),
     "touches off the screen's scale"},
    {TouchCalibrationCheck::WrongOrder,
     QT_TRANSLATE_NOOP("Calibration", "Calibration not taken:\nthe marks were touched\nin the wrong order."),
     "touches in the wrong order or mirrored"},
    {TouchCalibrationCheck::OutOfReach,
     QT_TRANSLATE_NOOP("Calibration", "Calibration not taken:\npart of the screen\nwould be out of reach."),
     "touches leave part of the screen out of reach"},
};

struct CalibrationRule
{
    TouchCalibrationCheck::Verdict verdict;
    bool (*refuses)(const CalibrationTriangle &);
};

// In this order: the first rule that refuses gives the reason. The first
// two judge what the touches span whichever mark each one took, so that
// touches of the right size in the wrong order are told so; the last one
// what is left of touches that fit the marks in size and order.
const CalibrationRule calibrationRules[] = {
    {TouchCalibrationCheck::TooClose, touchesTooClose},
    {TouchCalibrationCheck::OffScale, touchesOffScale},
    {TouchCalibrationCheck::WrongOrder, touchesInTheWrongOrder},
    {TouchCalibrationCheck::OffScale, touchesStretchedOneWay},
    {TouchCalibrationCheck::OutOfReach, touchesLeaveTheScreenOutOfReach},
};

const CalibrationReason *reasonOf(TouchCalibrationCheck::Verdict verdict)
{
    for (const CalibrationReason &reason : calibrationReasons) {
        if (reason.verdict == verdict)
            return &reason;
    }
    return nullptr;
}

} // namespace

double TouchCalibrationCheck::nominalScale(int appWidth, int appHeight, int framebufferWidth, int framebufferHeight)
{
    if (appWidth <= 0 || appHeight <= 0 || framebufferWidth <= 0 || framebufferHeight <= 0)
        return 1;
    // By area, so that the turn of the canvas against the frame buffer
    // does not matter.
    return std::sqrt(double(appWidth) * appHeight / (double(framebufferWidth) * framebufferHeight));
}

TouchCalibrationCheck::Verdict TouchCalibrationCheck::check(const PointerCalibrationData &data, const QSize &canvas,
                                                            const QSize &framebuffer)
{
    const double scale = nominalScale(canvas.width(), canvas.height(), framebuffer.width(), framebuffer.height());
    CalibrationTriangle t;
    for (int i = 0; i < 3; ++i) {
        t.raw[i] = data.devPoints[calibrationMarks[i]];
        t.fitted[i] = QPointF(data.screenPoints[calibrationMarks[i]]) / scale;
    }
    // Pixels and raw points are counted from 0.
    t.screen = QRectF(QPointF(0, 0), QPointF(canvas.width() - 1, canvas.height() - 1) / scale);
    t.panel = QRectF(QPointF(0, 0), QPointF(framebuffer.width() - 1, framebuffer.height() - 1));
    for (const CalibrationRule &rule : calibrationRules) {
        if (rule.refuses(t))
            return rule.verdict;
    }
    return Taken;
}

const char *TouchCalibrationCheck::reason(Verdict verdict)
{
    const CalibrationReason *reason = reasonOf(verdict);
    return reason ? reason->text : "";
}

const char *TouchCalibrationCheck::logReason(Verdict verdict)
{
    const CalibrationReason *reason = reasonOf(verdict);
    return reason ? reason->logText : "";
}
