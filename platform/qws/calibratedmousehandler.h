#ifndef PLATFORM_QWS_CALIBRATEDMOUSEHANDLER_H
#define PLATFORM_QWS_CALIBRATEDMOUSEHANDLER_H

#include <QPoint>
#include <QString>

// The five point pairs of a pointer calibration, as Qt 4's embedded mouse
// handlers keep them: device (raw controller) points and the screen points
// they should become.
struct PointerCalibrationData
{
    enum Location { TopLeft = 0, BottomLeft = 1, BottomRight = 2, TopRight = 3, Center = 4, LastLocation = Center };
    QPoint devPoints[5];
    QPoint screenPoints[5];
};

// The calibrated mouse handler of Qt 4 for embedded Linux, which Qt 5 no
// longer has: a linear transformation from raw controller points to screen
// points, kept in the file named by the environment variable
// POINTERCAL_FILE (default "/etc/pointercal"; absolute paths go through the
// simulated board's mapping). The file holds one line of seven integers
// "a b c d e f s" with x = (a X + b Y + c) / s and y = (d X + e Y + f) / s,
// the form tslib's linear module reads too. Without a calibration the
// transformation is the identity. A driver derives from it and supplies
// resume and suspend.
class CalibratedMouseHandler
{
public:
    explicit CalibratedMouseHandler(const QString &driver = QString(), const QString &device = QString());
    virtual ~CalibratedMouseHandler();
    CalibratedMouseHandler(const CalibratedMouseHandler &) = delete;
    CalibratedMouseHandler &operator=(const CalibratedMouseHandler &) = delete;

    virtual void resume() = 0;
    virtual void suspend() = 0;

    QPoint transform(const QPoint &raw) const;
    // Computes the transformation from the top-left, top-right and
    // bottom-right pairs and writes it to the calibration file (a new file
    // renamed over the old one). Three points on one line leave the
    // transformation as it was; false then, or when the file could not be
    // written (the transformation is in force all the same).
    virtual bool calibrate(const PointerCalibrationData *data);
    // Reads the calibration file; false (identity kept) when it is missing
    // or not seven integers with s not 0.
    bool readCalibration();
    void clearCalibration();

    static QString calibrationFile();

private:
    bool writeCalibration() const;

    long long m_a = 1, m_b = 0, m_c = 0, m_d = 0, m_e = 1, m_f = 0, m_s = 1;
};

#endif
