/*
 * Builds the bytes sent for a WebReply: a status line with an empty reason phrase, the added
 * fields in order, Content-Length, a blank line, then the body.
 */
#include "application/webreply.h"

QByteArray WebReply::toBytes() const
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(m_status) + " \r\n";
    for (const QPair<QByteArray, QByteArray> &field : m_fields)
        bytes += field.first + ": " + field.second + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n";
    return bytes + m_body;
}
