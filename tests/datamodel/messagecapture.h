#ifndef TESTS_DATAMODEL_MESSAGECAPTURE_H
#define TESTS_DATAMODEL_MESSAGECAPTURE_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the Qt messages (debug, warning, ...) sent while it lives, instead
// of printing them.
class MessageCapture
{
public:
    MessageCapture() : m_previous(qInstallMessageHandler(collect)) { messages().clear(); }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }

    QStringList lines() const { return messages(); }

private:
    static QStringList &messages()
    {
        static QStringList collected;
        return collected;
    }
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        messages() << message;
    }

    QtMessageHandler m_previous;
};

#endif // TESTS_DATAMODEL_MESSAGECAPTURE_H
