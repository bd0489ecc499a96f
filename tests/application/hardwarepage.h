#ifndef TESTS_APPLICATION_HARDWAREPAGE_H
#define TESTS_APPLICATION_HARDWAREPAGE_H

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// The frame rate the meter measured last (every 180 frames), as the body of
// its web server's hardware page ("/hardwareinfo") shows it; 0 when the
// page has none.
inline double frameRateOnHardwarePage(const QByteArray &page)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("fps: *([0-9.]+) Hz")).match(QString::fromLatin1(page));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

#endif
