#include "application/webupload.h"

#include "utility/atomicfile.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"

namespace {

const char TraceSource[] = "application/networkinterface";

// The file name that follows filename=" up to the closing quote, a NUL or
// any control byte.
QString fileNameOf(const QByteArray &line)
{
    const QByteArray marker = "filename=\"";
    const int start = line.toLower().indexOf(marker);
    if (start < 0)
        return QString();
    QString name;
    for (int i = start + marker.size(); i < line.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(line[i]);
        if (byte == '"' || byte < 32)
            break;
        name += QChar(byte);
    }
    return stripPath(name);
}

} // namespace

QString stripPathByDelimiter(const QString &text, QChar delimiter)
{
    FunctionTrace trace(TraceSource, "stripPathByDelimiter");
    return text.mid(text.lastIndexOf(delimiter) + 1);
}

QString stripPath(const QString &path)
{
    FunctionTrace trace(TraceSource, "stripPath");
    return stripPathByDelimiter(stripPathByDelimiter(path, QLatin1Char('\\')), QLatin1Char('/'));
}

WebUpload::State WebUpload::feed(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (m_state == ReadingPartHead) {
            m_line += byte;
            if (++m_partHeadBytes > maxPartHeadBytes) {
                m_state = Refused;
            } else if (byte == '\n') {
                takePartHeadLine(m_line);
                m_line.clear();
            }
        } else if (m_state == ReadingData) {
            takeDataByte(byte);
        } else {
            break;
        }
    }
    return m_state;
}

void WebUpload::takePartHeadLine(const QByteArray &line)
{
    if (line.size() <= 2) {
        endPartHead();
        return;
    }
    if (m_boundary.isEmpty())
        m_boundary = line.trimmed();
    if (line.toLower().contains("filename=\""))
        m_fileName = fileNameOf(line);
}

void WebUpload::endPartHead()
{
    if (m_fileName.isEmpty() || m_boundary.isEmpty()) {
        m_state = NothingToStore;
        return;
    }
    if (!isSafePathComponent(m_fileName) || m_fileName == QLatin1String(".")) {
        m_state = Refused;
        return;
    }
    m_delimiter = "\r\n" + m_boundary;
    m_state = ReadingData;
}

void WebUpload::takeDataByte(char byte)
{
    if (byte == m_delimiter[m_matched]) {
        if (++m_matched == m_delimiter.size())
            m_state = Complete;
        return;
    }
    // The partial match was data; the byte itself may begin the delimiter.
    m_data += m_delimiter.left(m_matched);
    m_matched = 0;
    if (byte == m_delimiter[0])
        m_matched = 1;
    else
        m_data += byte;
    if (m_data.size() > maxUploadBytes)
        m_state = Refused;
}

bool WebUpload::store(const QString &folder) const
{
    return m_state == Complete && writeFileAtomically(folder + QLatin1Char('/') + m_fileName, m_data);
}
