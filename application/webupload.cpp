#include "application/webupload.h"

#include "application/networktrace.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"

#include <QIODevice>

#include <cstring>
#include <utility>

namespace {

const QByteArray FileNameMarker = "filename=\"";

// The bytes of the file name between filename=" and the next quote; false
// when the quote never comes, or when more than another parameter follows
// it (a name with a quote of its own is refused whole rather than cut short
// at that quote).
bool fileNameBytesOf(const QByteArray &line, QByteArray *name)
{
    const int start = line.toLower().indexOf(FileNameMarker) + FileNameMarker.size();
    const int end = line.indexOf('"', start);
    if (end < 0)
        return false;
    *name = line.mid(start, end - start);
    const QByteArray rest = line.mid(end + 1).trimmed();
    return rest.isEmpty() || rest.startsWith(';');
}

// The name as the browser meant it: UTF-8 read as UTF-8, so that it is
// stored under the same name; false when the bytes are no UTF-8.
bool decodeFileName(const QByteArray &bytes, QString *name)
{
    *name = QString::fromUtf8(bytes);
    return name->toUtf8() == bytes;
}

} // namespace

QString stripPathByDelimiter(const QString &text, QChar delimiter)
{
    FunctionTrace trace(networkTraceSource, "stripPathByDelimiter");
    return text.mid(text.lastIndexOf(delimiter) + 1);
}

QString stripPath(const QString &path)
{
    FunctionTrace trace(networkTraceSource, "stripPath");
    return stripPathByDelimiter(stripPathByDelimiter(path, QLatin1Char('\\')), QLatin1Char('/'));
}

WebUpload::WebUpload(TargetOpener openTarget, qint64 maxBytes)
    : m_openTarget(std::move(openTarget)),
      m_maxBytes(maxBytes)
{
}

WebUpload::State WebUpload::feed(const QByteArray &bytes)
{
    int at = 0;
    if (m_state == ReadingPartHead)
        at = takePartHead(bytes.constData(), bytes.size());
    if (m_state == ReadingData)
        takeData(bytes.constData() + at, bytes.size() - at);
    return m_state;
}

WebUpload::State WebUpload::endBody()
{
    if (m_state == ReadingPartHead)
        m_state = NothingToStore;
    else if (m_state == ReadingData)
        m_state = Truncated;
    return m_state;
}

// The part head's lines, one at a time; the bytes taken.
int WebUpload::takePartHead(const char *bytes, int size)
{
    int i = 0;
    while (i < size && m_state == ReadingPartHead) {
        const char byte = bytes[i++];
        m_line += byte;
        if (++m_partHeadBytes > maxPartHeadBytes) {
            m_state = BadPartHead;
        } else if (byte == '\n') {
            takePartHeadLine(m_line);
            m_line.clear();
        }
    }
    return i;
}

void WebUpload::takePartHeadLine(const QByteArray &line)
{
    if (line.size() <= 2) {
        endPartHead();
        return;
    }
    if (m_boundary.isEmpty())
        m_boundary = line.trimmed();
    if (!line.toLower().contains(FileNameMarker))
        return;
    // A later line with a file name replaces the earlier one.
    m_nameRefusal = takeFileName(line);
    if (m_nameRefusal != ReadingPartHead)
        m_fileName.clear();
}

// A control byte is refused wherever it stands (the name would look like
// another), and named: the control bytes are ASCII, the same read in any
// encoding.
WebUpload::State WebUpload::takeFileName(const QByteArray &line)
{
    QByteArray bytes;
    const bool whole = fileNameBytesOf(line, &bytes);
    const int control = firstControlCharacter(QString::fromLatin1(bytes.constData(), bytes.size()));
    m_controlCharacter = control >= 0 ? uchar(bytes.at(control)) : 0;
    if (!whole)
        return BadName;
    if (control >= 0)
        return ControlCharacterName;
    if (!decodeFileName(bytes, &m_fileName))
        return UndecodableName;
    m_fileName = stripPath(m_fileName);
    // A name the browser gave, but with no base name to store it under.
    return m_fileName.isEmpty() ? BadName : ReadingPartHead;
}

void WebUpload::endPartHead()
{
    if (m_boundary.isEmpty() || (m_fileName.isEmpty() && m_nameRefusal == ReadingPartHead)) {
        m_state = NothingToStore;
        return;
    }
    if (m_nameRefusal != ReadingPartHead) {
        m_state = m_nameRefusal;
        return;
    }
    if (!isSafePathComponent(m_fileName) || m_fileName.startsWith(QLatin1Char('.'))) {
        // A name too long for any file system is told so, not lumped in
        // with the names that are no base name.
        m_state = !fitsPathComponent(m_fileName) ? NameTooLong : BadName;
        return;
    }
    m_target = m_openTarget ? m_openTarget(m_fileName) : nullptr;
    if (!m_target) {
        m_state = TargetFailed;
        return;
    }
    m_delimiter = "\r\n" + m_boundary;
    m_state = ReadingData;
}

// The file's bytes up to the delimiter. A partial match is held back until
// it is known to be data; only the byte that broke it is looked at again as
// a possible start of the delimiter, which misses nothing since the
// delimiter starts with CR LF.
int WebUpload::takeData(const char *bytes, int size)
{
    const char first = m_delimiter[0];
    int i = 0;
    while (i < size && m_state == ReadingData) {
        if (m_matched == 0) {
            const void *found = std::memchr(bytes + i, first, size_t(size - i));
            const int end = found ? int(static_cast<const char *>(found) - bytes) : size;
            store(bytes + i, end - i);
            i = end;
            if (i < size && m_state == ReadingData) {
                m_matched = 1;
                ++i;
            }
            continue;
        }
        const char byte = bytes[i++];
        if (byte == m_delimiter[m_matched]) {
            if (++m_matched == m_delimiter.size())
                m_state = Complete;
            continue;
        }
        store(m_delimiter.constData(), m_matched);
        m_matched = byte == first ? 1 : 0;
        if (m_matched == 0)
            store(&byte, 1);
    }
    return i;
}

void WebUpload::store(const char *bytes, qint64 size)
{
    if (size <= 0 || m_state != ReadingData)
        return;
    if (m_storedBytes + size > m_maxBytes)
        m_state = TooLarge;
    else if (m_target->write(bytes, size) != size)
        m_state = TargetFailed;
    else
        m_storedBytes += size;
}
