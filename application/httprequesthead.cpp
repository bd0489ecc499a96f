#include "application/httprequesthead.h"

#include <QList>

int HttpRequestHead::headLength(const QByteArray &buffer)
{
    // The head ends at its first empty line, with or without CR.
    int lineStart = 0;
    const int size = buffer.size();
    for (int i = 0; i < size; ++i) {
        if (buffer[i] != '\n')
            continue;
        const int lineLength = i - lineStart;
        if (lineLength == 0 || (lineLength == 1 && buffer[lineStart] == '\r'))
            return i + 1;
        lineStart = i + 1;
    }
    return 0;
}

bool HttpRequestHead::parse(const QByteArray &head)
{
    m_method.clear();
    m_target.clear();
    int end = head.indexOf('\n');
    if (end < 0)
        end = head.size();
    const QList<QByteArray> parts = head.left(end).trimmed().split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/"))
        return false;
    for (const char c : parts[0]) {
        if (c < 'A' || c > 'z')
            return false;
    }
    m_method = parts[0];
    m_target = parts[1];
    return true;
}
