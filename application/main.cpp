/*
 * Starts the application, runs its event loop, then shuts it down together with the threads
 * start-up created.
 */
#include "application/instruments.h"
#include "application/startup.h"
#include "application/threadcontainer.h"

int main(int argc, char **argv)
{
    ThreadContainer *threads = nullptr;
    Instruments *app = StartCorvaneApplication(argc, argv, &threads);
    qDebug("Starting application.");
    // The event loop's own result is dropped; the exit code is shutdownApplication's.
    app->exec();
    return shutdownApplication(app, &threads);
}
