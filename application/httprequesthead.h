#ifndef APPLICATION_HTTPREQUESTHEAD_H
#define APPLICATION_HTTPREQUESTHEAD_H

#include <QByteArray>

// The head of one HTTP request as the web server reads it from outside:
// everything up to the first empty line, at most maxHeadBytes long. Only the
// request line matters to the server: the method and the request target
// (path and query as sent); the header fields are not consulted.
class HttpRequestHead
{
public:
    // Longer heads are refused: a peer may not make the server buffer more.
    static constexpr int maxHeadBytes = 8192;

    // The number of bytes of `buffer` that form the head, its ending empty
    // line included ("\r\n\r\n" or "\n\n"); 0 while no empty line has come.
    static int headLength(const QByteArray &buffer);

    // Reads the request line of a complete head; false when it is not
    // "METHOD TARGET VERSION" with a target that starts with "/".
    bool parse(const QByteArray &head);

    const QByteArray &method() const { return m_method; }
    const QByteArray &target() const { return m_target; }

private:
    QByteArray m_method;
    QByteArray m_target;
};

#endif
