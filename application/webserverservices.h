#ifndef APPLICATION_WEBSERVERSERVICES_H
#define APPLICATION_WEBSERVERSERVICES_H

#include "utility/installable.h"

// The web server of the remote interfaces, which the application object
// makes in its init and deletes with itself. Every call that an
// implementation does not override does nothing.
class WebServerServices : public Installable<WebServerServices>
{
public:
    virtual ~WebServerServices();

    virtual void createWebServer();
    virtual void deleteWebServer();
};

#endif
