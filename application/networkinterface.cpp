/*
 * Creates and deletes the single web-server socket, bound to the address and port of the current
 * web-server endpoint, and installs a file-local instance as the web-server services.
 */
#include "application/networkinterface.h"

#include "application/serversocket.h"
#include "platform/webserverendpoint.h"

namespace {

NetworkInterface networkInterface;

} // namespace

QHostAddress NetworkInterface::listenAddress()
{
    // A loopback-only endpoint listens on the local host address only; any other endpoint listens
    // on every address.
    return WebServerEndpoint::current().loopbackOnly ? QHostAddress(QHostAddress::LocalHost)
                                                     : QHostAddress(QHostAddress::Any);
}

quint16 NetworkInterface::listenPort()
{
    return quint16(WebServerEndpoint::current().port);
}

void NetworkInterface::createWebServer()
{
    // A second create keeps the existing socket rather than opening another one on the same port.
    if (!serverSocketInstance)
        serverSocketInstance = new ServerSocket(listenAddress(), listenPort());
}

void NetworkInterface::deleteWebServer()
{
    delete serverSocketInstance;
    // Reset so that a later createWebServer opens a new socket.
    serverSocketInstance = nullptr;
}

void connectWebServerServices()
{
    WebServerServices::install(&networkInterface);
}
