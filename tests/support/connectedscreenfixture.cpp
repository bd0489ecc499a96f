#include "connectedscreenfixture.h"

#include "application/displayservices.h"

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
