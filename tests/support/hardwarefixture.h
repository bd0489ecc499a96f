#ifndef TESTS_SUPPORT_HARDWAREFIXTURE_H
#define TESTS_SUPPORT_HARDWAREFIXTURE_H

#include "filetext.h"
#include "simboardfixture.h"
#include "testsettings.h"

#include <cstdio>
#include <string>
#include <vector>

// A fresh simulated board with the device folder around it (app/bin is the
// working directory, app/dsp, app/dsp-sdi and app/fpga hold images), the
// hardware layer's globals reset and its pauses recorded instead of taken.
class HardwareFixture : public SimBoardFixture
{
protected:
    HardwareFixture();

    void SetUp() override;
    void TearDown() override;

    std::string appPath(const std::string &relative) const { return root() + "/app/" + relative; }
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

    std::string m_oldCwd;
    TestSettings m_settings;
    std::vector<int> m_waited; // the drivers' pauses in milliseconds
};

#endif
