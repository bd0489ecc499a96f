#ifndef TESTS_CONFIG_SCALEFIXTURE_H
#define TESTS_CONFIG_SCALEFIXTURE_H

#include "settingsbench.h"

#include "config/integrationtime.h"
#include "support/filetext.h"

#include <filesystem>
#include <string>

// A device folder whose app/scale is the scale folder ("../scale/" from
// app/bin), with the integration-time items built and a settings host for
// the frame rate (a standard mainboard: 57.74 Hz).
class ScaleFixture : public DeviceFolderFixture
{
protected:
    void SetUp() override
    {
        DeviceFolderFixture::SetUp();
        std::filesystem::create_directories(appPath("scale"));
        if (enumItems<IntegrationTime>().empty())
            initIntegrationTimeDefines();
        host.standardMainboard = true;
        GlobalConfigHost::install(&host);
    }
    void TearDown() override
    {
        GlobalConfigHost::install(nullptr);
        DeviceFolderFixture::TearDown();
    }

    void writeScale(const std::string &fileName, const std::string &text)
    {
        writeFile(appPath("scale/" + fileName), text);
    }

    RecordingHost host;
};

#endif // TESTS_CONFIG_SCALEFIXTURE_H
