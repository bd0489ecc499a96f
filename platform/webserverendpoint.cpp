#include "platform/webserverendpoint.h"

#include "platform/simboard/simboard.h"

WebServerEndpoint WebServerEndpoint::current()
{
    WebServerEndpoint endpoint;
    if (SimBoard *board = SimBoard::instance()) {
        endpoint.loopbackOnly = true;
        endpoint.port = int(board->config().intValue("web.port", 8080));
    }
    return endpoint;
}
