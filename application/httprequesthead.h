#ifndef APPLICATION_HTTPREQUESTHEAD_H
#define APPLICATION_HTTPREQUESTHEAD_H

#include <QByteArray>

// The head of one HTTP request as the web server reads it from outside:
// everything up to the first empty line, at most maxHeadBytes long. The
// server needs the request line (the method and the request target, path
// and query as sent) and the length of the body; no other header field is
// consulted.
class HttpRequestHead
{
public:
    // Longer heads are refused: a peer may not make the server buffer more.
    static constexpr int maxHeadBytes = 8192;

    // The number of bytes of `buffer` that form the head, its ending empty
    // line included ("\r\n\r\n" or "\n\n"); 0 while no empty line has come.
    static int headLength(const QByteArray &buffer);

    // Reads a complete head; false when its request line is not
    // "METHOD TARGET VERSION" with a target that starts with "/", or when
    // its Content-Length is no decimal number or is given twice differently.
    bool parse(const QByteArray &head);

    const QByteArray &method() const { return m_method; }
    const QByteArray &target() const { return m_target; }
    // The body's length in bytes; -1 when the head does not say.
    qint64 contentLength() const { return m_contentLength; }

private:
    bool parseRequestLine(const QByteArray &line);
    bool parseField(const QByteArray &line);

    QByteArray m_method;
    QByteArray m_target;
    qint64 m_contentLength = -1;
};

#endif
