#include "connectedscreenfixture.h"

#include "application/displayservices.h"
#include "application/workerthreads.h"

void ConnectedScreenFixture::SetUp()
{
    SettingsScreenFixture::SetUp();
    // A wait for a blank waits again, as in a fresh program, whichever
    // earlier test stopped the worker threads and released such waits.
    rearmVsyncWaiters();
}

void ConnectedScreenFixture::TearDown()
{
    DisplayServices::install(nullptr);
    SettingsScreenFixture::TearDown();
}

void ConnectedScreenFixture::connectScreen(const std::string &knobs)
{
    ScreenFixture::connectScreen(knobs);
    if (!HasFatalFailure())
        connectDisplayServices();
}
