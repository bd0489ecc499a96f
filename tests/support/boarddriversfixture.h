#ifndef TESTS_SUPPORT_BOARDDRIVERSFIXTURE_H
#define TESTS_SUPPORT_BOARDDRIVERSFIXTURE_H

#include "filetext.h"
#include "devicefolderfixture.h"
#include "testsettings.h"

#include <cstdio>
#include <string>
#include <vector>

// The device folder (see DeviceFolderFixture) with the hardware layer's
// globals reset and its pauses recorded instead of taken. No screen is
// installed as the board's display (HardwareFixture connects the screen's).
class BoardDriversFixture : public DeviceFolderFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The touch controller dropped and every board device closed.
    void closeDevices();

    void writeImage(const std::string &path, size_t bytes);
    // openDevices() with the given mainboard type.
    void openBoard(int type = 0);
    // Standard output of `run`.
    template <typename F> std::string captureStdout(F run)
    {
        ::testing::internal::CaptureStdout();
        run();
        fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    TestSettings m_settings;
    std::vector<int> m_waited; // the drivers' pauses in milliseconds

private:
    static void freshStartupGlobals();
};

#endif
