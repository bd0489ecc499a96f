#ifndef TESTS_SUPPORT_SETTINGSSCREENFIXTURE_H
#define TESTS_SUPPORT_SETTINGSSCREENFIXTURE_H

#include "freshglobalconfig.h"
#include "screenfixture.h"

#include "config/meterscalemanager.h"

// The screen of ScreenFixture for tests that read scales or change the
// device settings: after each test both start afresh, as in a fresh program.
class SettingsScreenFixture : public ScreenFixture
{
protected:
    void TearDown() override
    {
        releaseScreen();
        // The scales a test read stay with it: the next one starts as a fresh
        // program does.
        meterScaleManagerInstance.clear();
        freshGlobalConfig();
        SimBoardFixture::TearDown();
    }
};

#endif
