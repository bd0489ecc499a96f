#include "tests/config/settingsbench.h"
#include "tests/config/settingstable.h"

#include "application/audiotransferthread.h"
#include "application/fpgaservices.h"
#include "application/frameloop.h"
#include "application/hardwareservices.h"
#include "application/sampleringservices.h"
#include "application/settingsservices.h"
#include "config/globalconfig.h"

#include <algorithm>
#include <vector>

// The settings of the storage tests (tests/config), followed here into the
// application's frame loop and audio-transfer thread.
class GlobalConfigStorage : public SettingsBench
{
};

// The brightness and the burst amplitude are turned into numbers by the frame
// loop and the audio-transfer thread: whatever the file held, what reaches
// them is in range (the sanitizers catch any overflow on the way).
TEST_F(GlobalConfigStorage, StoredExtremesReachTheBacklightAndTheBurstInRange)
{
    QByteArray file = settingsFileWith("DisplayBrightness", "2147483647");
    file.replace("<BurstAmplitude>-21</BurstAmplitude>", "<BurstAmplitude>100</BurstAmplitude>");
    writeFile(QStringLiteral("configfs/global.xml"), file);
    GlobalConfig &config = initializedGlobalConfig();
    const int brightness = config.DisplayBrightness.value;
    const int burstAmplitude = config.BurstAmplitude.value;
    startCapture();
    config.load();
    stopCapture();

    connectSettingsServices();
    // The backlight, the FPGA's rate and a ring, as far as the values go.
    struct Backlight : HardwareServices
    {
        void setBacklight(int percent) override { m_levels.push_back(percent); }
        std::vector<int> m_levels;
    } hardware;
    struct Fpga : FpgaServices
    {
        int internalSampleRate() const override { return 48000; }
    } fpga;
    struct Ring : SampleRingServices
    {
        uint32_t *txRing() override { return m_words.data(); }
        int ringSize() const override { return int(m_words.size()); }
        int txFree() const override { return 0; }
        int txWritePos() const override { return 0; }
        void commitTx(int) override {}
        std::vector<uint32_t> m_words = std::vector<uint32_t>(64);
    } ring;
    HardwareServices::install(&hardware);
    FpgaServices::install(&fpga);
    SampleRingServices::install(&ring);
    const std::vector<int> &backlight = hardware.m_levels;
    resetFrameLoop();
    applyBrightness();
    EXPECT_EQ(backlight, std::vector<int>{90});

    AudioTransferThread::publishSettings();
    {
        AudioTransferThread thread;
        ASSERT_TRUE(thread.prepare());
        // The loudest burst: 0 dBFS, full scale of 24 bits.
        EXPECT_EQ(*std::max_element(thread.m_table1k.begin(), thread.m_table1k.end()), 8388607);
    }
    SampleRingServices::install(nullptr);
    FpgaServices::install(nullptr);
    HardwareServices::install(nullptr);
    SettingsServices::install(nullptr);
    config.DisplayBrightness.value = brightness;
    config.BurstAmplitude.value = burstAmplitude;
}
