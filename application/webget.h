#ifndef APPLICATION_WEBGET_H
#define APPLICATION_WEBGET_H

#include <QByteArray>
#include <QMap>
#include <QString>

class QUrl;
class WebReply;

// The answers of the web server to GET requests: version, device
// description, soft keys of the global keyboard (pressed, or listed with the
// names their buttons show), instrument readings, screenshot (upright),
// diagnostic page, picture display, reboot and the static files of the web
// pages. GUI thread only; nothing here waits for the network.
void onGet(const QUrl &url, WebReply &reply);

// The map as key=value pairs in key order joined by "&", each value
// percent-encoded (every byte but A-Z, a-z, 0-9, "-", ".", "_", "~").
QByteArray stringMapToUrlEncodedByteArray(const QMap<QString, QString> &map);

// The URL path without its one leading "/".
QString getPath(const QUrl &url);

// Where the web pages are served from and which folders "show" may read;
// relative to the working directory, as on the device. Tests point them at a
// folder of their own.
struct WebFolders
{
    QString webRoot = QStringLiteral("../webinterface");
    QString pictureFolders[2] = {QStringLiteral("../images"), QStringLiteral("../icons")};
};
WebFolders &webFolders();

#endif
