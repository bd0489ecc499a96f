/*
 * Checks that text is a dotted IPv4 address by splitting it on dots and testing each of the four
 * parts.
 */
#include "utility/validip.h"

#include <QString>
#include <QStringList>

bool validIp(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.size() > 1 && part.at(0) == QLatin1Char('0'))
            return false;
        if (part.isEmpty())
            return false;
        // Only ASCII digits pass, so signs, spaces and other characters are refused before toInt
        // sees the part.
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}
