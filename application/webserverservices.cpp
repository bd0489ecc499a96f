/*
 * Gives the virtual destructor its definition, and gives createWebServer and deleteWebServer empty
 * default bodies.
 */
#include "application/webserverservices.h"

WebServerServices::~WebServerServices() = default;

void WebServerServices::createWebServer() {}

void WebServerServices::deleteWebServer() {}
