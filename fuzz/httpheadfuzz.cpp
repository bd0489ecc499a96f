// Request bytes as a peer of the web server may send them: the head reader
// and the upload's part reader take them in pieces of varying size, as the
// network hands them over; the file's bytes go to a buffer in memory.
#include "application/httprequesthead.h"
#include "application/webupload.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QByteArray buffer;
    int offset = 0;
    int headLength = 0;
    while (offset < input.size() && headLength == 0 && buffer.size() <= HttpRequestHead::maxHeadBytes) {
        buffer += input.mid(offset, piece);
        offset += piece;
        headLength = HttpRequestHead::headLength(buffer);
        if (headLength < 0 || headLength > buffer.size())
            std::abort();
    }
    if (headLength == 0)
        return 0;
    HttpRequestHead head;
    if (head.parse(buffer.left(headLength)) && (head.method().isEmpty() || !head.target().startsWith('/')))
        std::abort();
    const qint64 maxBytes = 4096;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    WebUpload upload([&file](const QString &name) { return name.isEmpty() ? nullptr : &file; }, maxBytes);
    QByteArray body = buffer.mid(headLength) + input.mid(offset);
    for (int at = 0; at < body.size() && upload.isRunning(); at += piece)
        upload.feed(body.mid(at, piece));
    // The body ends with the input: an upload under way is done with.
    upload.endBody();
    if (upload.isRunning())
        std::abort();
    // The file holds what was passed on, never more than its bound, and a
    // stored name is a safe base name.
    if (file.size() != upload.storedBytes() || upload.storedBytes() > maxBytes)
        std::abort();
    const QString &name = upload.fileName();
    if (upload.storedBytes() > 0 && (name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.'))))
        std::abort();
    return 0;
}
