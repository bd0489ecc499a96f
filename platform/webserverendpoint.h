#ifndef PLATFORM_WEBSERVERENDPOINT_H
#define PLATFORM_WEBSERVERENDPOINT_H

// Where the web server listens: on the device port 80 of every address; on
// the simulated board the port of the knob web.port on the loopback address
// only, so that a PC never offers the device's pages to its network.
struct WebServerEndpoint
{
    bool loopbackOnly = false;
    int port = 80;

    static WebServerEndpoint current();
};

#endif
