/*
 * Maps raw touch-controller points to screen points with seven integers, x = (aX + bY + c) / s and
 * likewise for y. readCalibration loads them from the file, calibrate solves them from three point
 * pairs and saves them through writeCalibration, clearCalibration restores the identity, and
 * transform applies whichever set is current. File names pass through SystemPath::map, and an
 * empty mapped name counts as no file.
 */
#include "platform/qws/calibratedmousehandler.h"

#include "platform/atomicfile.h"
#include "platform/systempath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const defaultCalibrationFile = "/etc/pointercal";
// Fixed-point scale of a computed transformation.
const long long calibrationScale = 65536;

QString mappedPath(const QString &path)
{
    return QString::fromStdString(SystemPath::map(path.toStdString()));
}

// Rounds halves upward, not away from zero: 3 / 2 gives 2, and -3 / 2 gives -1 (-1.5 + 0.5 floors
// to -1).
long long divideRounded(long long value, long long divisor)
{
    const double quotient = double(value) / double(divisor);
    return (long long)std::llround(std::floor(quotient + 0.5));
}

} // namespace

CalibratedMouseHandler::CalibratedMouseHandler(const QString &, const QString &) {}

CalibratedMouseHandler::~CalibratedMouseHandler() = default;

QString CalibratedMouseHandler::calibrationFile()
{
    // An empty variable falls back to the default file just as an unset one does.
    const char *file = std::getenv("POINTERCAL_FILE");
    return QString::fromLocal8Bit(file && *file ? file : defaultCalibrationFile);
}

QPoint CalibratedMouseHandler::transform(const QPoint &raw) const
{
    const long long x = raw.x();
    const long long y = raw.y();
    // The sums are kept in long long: with s at 65536 the coefficients are 65536 times larger, so
    // a * X + b * Y can exceed int before the division.
    return QPoint(int(divideRounded(m_a * x + m_b * y + m_c, m_s)), int(divideRounded(m_d * x + m_e * y + m_f, m_s)));
}

void CalibratedMouseHandler::clearCalibration()
{
    m_a = m_e = m_s = 1;
    m_b = m_c = m_d = m_f = 0;
}

bool CalibratedMouseHandler::readCalibration()
{
    QFile file(mappedPath(calibrationFile()));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are parsed, and the stream skips any whitespace, so the seven
    // numbers may also span lines.
    QTextStream in(file.read(4096));
    long long v[7] = {};
    for (long long &value : v) {
        in >> value;
        // Members are assigned only after all seven parse, so a short or non-numeric file leaves
        // the current transformation untouched.
        if (in.status() != QTextStream::Ok)
            return false;
    }
    // s is the divisor in transform, so zero is refused.
    if (v[6] == 0)
        return false;
    m_a = v[0];
    m_b = v[1];
    m_c = v[2];
    m_d = v[3];
    m_e = v[4];
    m_f = v[5];
    m_s = v[6];
    return true;
}

// Solves screen = A * device + offset through the three pairs (Cramer's
// rule), each coefficient scaled by calibrationScale.
bool CalibratedMouseHandler::calibrate(const PointerCalibrationData *data)
{
    if (!data)
        return false;
    const QPoint d[3] = {data->devPoints[PointerCalibrationData::TopLeft],
                         data->devPoints[PointerCalibrationData::TopRight],
                         data->devPoints[PointerCalibrationData::BottomRight]};
    const QPoint s[3] = {data->screenPoints[PointerCalibrationData::TopLeft],
                         data->screenPoints[PointerCalibrationData::TopRight],
                         data->screenPoints[PointerCalibrationData::BottomRight]};
    // The determinant of the matrix whose rows are (x, y, 1) of the three device points; it is
    // zero exactly when they lie on one line.
    const double det = double(d[0].x()) * (d[1].y() - d[2].y()) - double(d[0].y()) * (d[1].x() - d[2].x()) +
                       (double(d[1].x()) * d[2].y() - double(d[2].x()) * d[1].y());
    if (det == 0)
        return false;
    auto solve = [&](double s0, double s1, double s2, long long *a, long long *b, long long *c) {
        // ka and kb are the determinant with the x or y column replaced by the screen coordinates;
        // kc follows from the first pair, so d[0] maps exactly onto s0. Device points equal to
        // screen points give 1, 0, 0, stored as 65536, 0, 0.
        const double ka = (s0 * (d[1].y() - d[2].y()) - d[0].y() * (s1 - s2) + (s1 * d[2].y() - s2 * d[1].y())) / det;
        const double kb = (d[0].x() * (s1 - s2) - s0 * (d[1].x() - d[2].x()) + (d[1].x() * s2 - d[2].x() * s1)) / det;
        const double kc = s0 - ka * d[0].x() - kb * d[0].y();
        *a = std::llround(ka * calibrationScale);
        *b = std::llround(kb * calibrationScale);
        *c = std::llround(kc * calibrationScale);
    };
    solve(s[0].x(), s[1].x(), s[2].x(), &m_a, &m_b, &m_c);
    solve(s[0].y(), s[1].y(), s[2].y(), &m_d, &m_e, &m_f);
    m_s = calibrationScale;
    return writeCalibration();
}

bool CalibratedMouseHandler::writeCalibration() const
{
    const QString path = mappedPath(calibrationFile());
    if (path.isEmpty())
        return false;
    // A folder that cannot be made surfaces as a failed write below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The same field order readCalibration reads, on one newline-terminated line.
    const QByteArray line = QByteArray::number(m_a) + ' ' + QByteArray::number(m_b) + ' ' + QByteArray::number(m_c) +
                            ' ' + QByteArray::number(m_d) + ' ' + QByteArray::number(m_e) + ' ' +
                            QByteArray::number(m_f) + ' ' + QByteArray::number(m_s) + '\n';
    return AtomicFile::writeWhole(QFile::encodeName(path).toStdString(), line.constData(), size_t(line.size()));
}
