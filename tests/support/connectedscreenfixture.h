#ifndef TESTS_SUPPORT_CONNECTEDSCREENFIXTURE_H
#define TESTS_SUPPORT_CONNECTEDSCREENFIXTURE_H

#include "settingsscreenfixture.h"

#include <string>

// The screen of SettingsScreenFixture as the application uses it: with
// knobs, the application core's display services are connected to the
// screen.
class ConnectedScreenFixture : public SettingsScreenFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    using ScreenFixture::connectScreen;
    // Knobs, geometry and screen, with the application core's display services
    // connected to the screen.
    void connectScreen(const std::string &knobs);
};

#endif
