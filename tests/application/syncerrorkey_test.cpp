// A unit whose sync reference is not locked, as the device folder runs it:
// the instrument key bar says "Sync Error", and its key opens the System
// menu where the reference is set.
#include "assembleddevicefixture.h"

#include "support/referenceimage.h"

namespace {

class SyncErrorKey : public AssembledDeviceFixture
{
protected:
    // The screen once it shows the reference picture `name`, and whether it
    // does.
    ::testing::AssertionResult shows(const std::string &name)
    {
        const std::string picture = std::string(TEST_SOURCE_DIR) + "/tests/application/reference/" + name + ".png";
        return matchesReference(pictureOnceItShows([this] { return screenshot(); }, picture), picture);
    }
};

// The SDI mainboard's FPGA reports no lock; the reference is the first
// input. The message key stands across the instrument key bar.
TEST_F(SyncErrorKey, OpensTheSystemMenuAtTheSyncReference)
{
    addKnobs("gpio.92=0\ngpio.93=0\ngpio.94=0\nfpga.lock=0\n");
    writeFile(devicePath("configfs/global.xml"), "<GlobalConfig>\n\t<SyncRef>SyncRef1</SyncRef>\n</GlobalConfig>\n");
    startMeter();
    EXPECT_TRUE(shows("syncerror-measuringscreen"));
    tap(136, 388);
    ASSERT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_meter->output();
    EXPECT_TRUE(shows("syncerror-systemmenu"));
}

} // namespace
