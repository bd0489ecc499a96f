// One multipart form upload taken in as its bytes come, into a buffer: what
// is stored, and where the file's bound falls.
#include "application/webupload.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// The body of a form with one file, as a browser sends it.
QByteArray formBody(const QByteArray &data)
{
    return "--b\r\nContent-Disposition: form-data; name=\"f\"; filename=\"data.bin\"\r\n\r\n" + data + "\r\n--b--\r\n";
}

// Feeds `body` whole, or a byte at a time, into an upload of at most
// `maxBytes` whose file goes to `target`; the state it ends in.
WebUpload::State upload(const QByteArray &body, qint64 maxBytes, bool byteByByte, QBuffer *target)
{
    target->open(QIODevice::WriteOnly);
    WebUpload upload([target](const QString &) { return target; }, maxBytes);
    if (!byteByByte)
        return upload.feed(body);
    for (const char byte : body) {
        if (!upload.isRunning())
            break;
        upload.feed(QByteArray(1, byte));
    }
    return upload.state();
}

// A file of exactly the bound is stored whole, one byte more is refused,
// however the bytes come; bytes that look like the start of the delimiter
// count as the file's.
TEST(WebUploadTest, AFileUpToItsBoundIsStoredAndOneByteMoreIsRefused)
{
    const qint64 bound = 12;
    const struct
    {
        const char *name;
        QByteArray data;
        WebUpload::State state;
    } cases[] = {
        {"one byte below the bound", QByteArray(11, 'x'), WebUpload::Complete},
        {"the bound", QByteArray(12, 'x'), WebUpload::Complete},
        {"the bound, ending like a delimiter", QByteArray(9, 'x') + "\r\n-", WebUpload::Complete},
        {"one byte over", QByteArray(13, 'x'), WebUpload::TooLarge},
        {"one byte over, ending like a delimiter", QByteArray(10, 'x') + "\r\n-", WebUpload::TooLarge},
    };
    for (const auto &c : cases) {
        for (const bool byteByByte : {false, true}) {
            QBuffer target;
            const WebUpload::State state = upload(formBody(c.data), bound, byteByByte, &target);
            EXPECT_EQ(state, c.state) << c.name << (byteByByte ? ", a byte at a time" : ", whole");
            if (c.state == WebUpload::Complete) {
                EXPECT_EQ(target.data().toStdString(), c.data.toStdString()) << c.name;
            }
            EXPECT_LE(target.data().size(), bound) << c.name;
        }
    }
}

} // namespace
