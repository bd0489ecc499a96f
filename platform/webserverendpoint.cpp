/*
 * Chooses the web server's port and address scope; when a simulated board instance exists,
 * loopback and its web.port knob (default 8080).
 */
#include "platform/webserverendpoint.h"

#if INSTRUMENTS_SIMULATED_BOARD
#include "platform/simboard/simboard.h"
#endif

WebServerEndpoint WebServerEndpoint::current()
{
    WebServerEndpoint endpoint;
#if INSTRUMENTS_SIMULATED_BOARD
    if (SimBoard *board = SimBoard::instance()) {
        endpoint.loopbackOnly = true;
        endpoint.port = int(board->config().intValue("web.port", 8080));
    }
#endif
    return endpoint;
}
