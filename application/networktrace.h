#ifndef APPLICATION_NETWORKTRACE_H
#define APPLICATION_NETWORKTRACE_H

// The source name under which the web server's sockets, requests and uploads
// trace their functions.
const char networkTraceSource[] = "application/networkinterface";

#endif // APPLICATION_NETWORKTRACE_H
