#ifndef APPLICATION_NETWORKINTERFACE_H
#define APPLICATION_NETWORKINTERFACE_H

#include "application/webserverservices.h"

#include <QHostAddress>

// The web server as the application object makes it: on the device on
// port 80 of every address; on the simulated board on the port of the knob
// web.port (8080 unless set), on the loopback address only, so that a PC
// never offers the device's pages to its network.
class NetworkInterface : public WebServerServices
{
public:
    void createWebServer() override;
    void deleteWebServer() override;

    static QHostAddress listenAddress();
    static quint16 listenPort();
};

// Installs the web server for the application object's init.
void connectWebServerServices();

#endif
