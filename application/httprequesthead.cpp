/*
 * Reads a request head in two steps. headLength() finds where the head ends in the buffered bytes,
 * and parse() checks the request line and collects Content-Length from the later lines.
 */
#include "application/httprequesthead.h"

#include <QList>

namespace {

// More digits could not be a length the server takes.
const int maxLengthDigits = 18;

// At most 18 digits keeps toLongLong() from overflowing: 999999999999999999 is below the qint64
// maximum.
bool isDecimal(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > maxLengthDigits)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

int HttpRequestHead::headLength(const QByteArray &buffer)
{
    // The head ends at its first empty line, with or without CR.
    int lineStart = 0;
    const int size = buffer.size();
    // For "GET / HTTP/1.1\r\n\r\n", the '\n' at 15 ends a 15-byte line, and the '\n' at 17 ends a
    // line holding only '\r', so 18 is returned.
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
    m_contentLength = -1;
    // split() always yields at least one element, so first() exists even for an empty head.
    const QList<QByteArray> lines = head.split('\n');
    if (!parseRequestLine(lines.first()))
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        if (!parseField(lines[i])) {
            m_method.clear();
            m_target.clear();
            return false;
        }
    }
    return true;
}

bool HttpRequestHead::parseRequestLine(const QByteArray &line)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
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

// Only Content-Length is looked at; it must be a length, and the same
// wherever the head repeats it.
bool HttpRequestHead::parseField(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    // Lines without a colon, the final empty or "\r" line included, are accepted unread, as are
    // all other fields.
    if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
        return true;
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (!isDecimal(value))
        return false;
    const qint64 length = value.toLongLong();
    // A repeat is accepted only with the same value: 5 then 5 passes, 5 then 6 fails.
    if (m_contentLength >= 0 && m_contentLength != length)
        return false;
    m_contentLength = length;
    return true;
}
