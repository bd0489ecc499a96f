// Request bytes as a peer of the web server may send them: the head reader
// and the upload's part reader take them in pieces of varying size, as the
// network hands them over.
#include "application/httprequesthead.h"
#include "application/webupload.h"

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
    WebUpload upload;
    QByteArray body = buffer.mid(headLength) + input.mid(offset);
    for (int at = 0; at < body.size(); at += piece) {
        const WebUpload::State state = upload.feed(body.mid(at, piece));
        if (state != WebUpload::ReadingPartHead && state != WebUpload::ReadingData)
            break;
    }
    if (upload.data().size() > WebUpload::maxUploadBytes + 1)
        std::abort();
    return 0;
}
