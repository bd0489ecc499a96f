#ifndef APPLICATION_WEBREPLY_H
#define APPLICATION_WEBREPLY_H

#include <QByteArray>
#include <QList>
#include <QPair>

// One reply of the web server, assembled whole before it is written: the
// status (200, or 404 for a missing static file), the header fields in the
// order added, and the body. The head names the status with an empty reason
// phrase and ends with Content-Length; no other field is sent.
class WebReply
{
public:
    void setStatus(int status) { m_status = status; }
    int status() const { return m_status; }
    void addValue(const QByteArray &name, const QByteArray &value) { m_fields.append({name, value}); }
    QByteArray &body() { return m_body; }
    const QByteArray &body() const { return m_body; }

    // The head and the body as they go out.
    QByteArray toBytes() const;

private:
    int m_status = 200;
    QList<QPair<QByteArray, QByteArray>> m_fields;
    QByteArray m_body;
};

#endif
