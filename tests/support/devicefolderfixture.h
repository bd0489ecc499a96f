#ifndef TESTS_SUPPORT_DEVICEFOLDERFIXTURE_H
#define TESTS_SUPPORT_DEVICEFOLDERFIXTURE_H

#include "simboardfixture.h"

#include <string>

// A fresh temporary folder laid out as the device: the simulated board in
// board/ (with dev/, tmp/ and proc/), and app/ (bin/, dsp/, dsp-sdi/ and
// fpga/) beside it. The test runs in app/bin, as the program does on the
// device, so "../dsp" and "../../configfs" lead where they lead there.
class DeviceFolderFixture : public SimBoardFixture
{
protected:
    DeviceFolderFixture();

    void SetUp() override;
    void TearDown() override;

    std::string appPath(const std::string &relative) const { return root() + "/app/" + relative; }

private:
    std::string m_oldCwd;
};

#endif
