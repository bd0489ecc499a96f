// What the GUI thread does with the serial test console's events: preset
// loads, the remote pins and the S/PDIF loop, on a connected unit with the
// device folder's test presets.
#include "connectedunitfixture.h"

#include "application/measuringscreenservices.h"
#include "application/systemtestcommands.h"
#include "application/systemtestevent.h"
#include "config/presetgroup.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simpca9554.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <filesystem>

namespace {

const int LoopDataCommand = 22;

// The measuring screen's rebuild as far as the processors go: it makes the
// preset's processor programs and boots them.
class ProcessorScreen : public MeasuringScreenServices
{
public:
    ProcessorScreen() { install(this); }
    ~ProcessorScreen() override { install(nullptr); }
    void initInstrumentView(bool) override
    {
        ++builds;
        dspControllerInstance().createInstrumentsForResourceTest();
        dspControllerInstance().bootDSPs();
    }
    int builds = 0;
};

class SystemTestCommandsTest : public ConnectedUnitFixture
{
protected:
    SystemTestCommandsTest() : ConnectedUnitFixture("-18") {}

    void SetUp() override
    {
        ConnectedUnitFixture::SetUp();
        if (HasFatalFailure())
            return;
        std::filesystem::copy(TEST_SOURCE_DIR "/device/app/testpresets", appPath("testpresets"));
        // The portrait unit the test presets are made for.
        usePortraitUnit();
    }

    void carryOut(int code, const char *text)
    {
        captureStdout([&] { carryOutSystemTestEvent(systemtestevent(code, QString::fromLatin1(text))); });
    }

    static QString loadedGroup()
    {
        const QList<PresetGroup *> &groups = configManager.instrumentGroups();
        return groups.size() == 1 ? groups.first()->groupName() : QString::number(groups.size()) + " groups";
    }

    SimGpio &gpio() { return *board().deviceAs<SimGpio>("/dev/gpio"); }
    SimPca9554 &expander()
    {
        return *board().deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimPca9554>(0x20);
    }

    // The words written to the loop command of each processor core.
    std::vector<std::vector<uint32_t>> loopWrites()
    {
        std::vector<std::vector<uint32_t>> writes;
        for (const SimSpiDsp::Record &record : spi().records()) {
            if (record.command == LoopDataCommand && !record.data.empty())
                writes.push_back({uint32_t(record.core), record.data.front()});
        }
        return writes;
    }
};

// Code 0 loads the named preset when the file exists; other codes and
// command words that are none change nothing.
TEST_F(SystemTestCommandsTest, PresetEventsLoadTheNamedFileOnly)
{
    ProcessorScreen screen;
    const struct
    {
        int code;
        const char *text;
        const char *group;
        int builds;
    } cases[] = {
        {0, "../testpresets/TEST_AES.XML", "AES3 test", 1},
        {0, "../testpresets/MISSING.XML", "AES3 test", 1},
        {0, "../testpresets/TEST_ANALOG.XML", "Analog test", 2},
        {3, "../testpresets/TEST_AES.XML", "Analog test", 2},
        {2, "../testpresets/TEST_AES.XML", "Analog test", 2},
        {0, "../testpresets/0_CALIBRATION.XML", "Calibration", 3},
    };
    for (const auto &c : cases) {
        carryOut(c.code, c.text);
        EXPECT_EQ(loadedGroup().toStdString(), c.group) << c.code << " " << c.text;
        EXPECT_EQ(screen.builds, c.builds) << c.code << " " << c.text;
    }
}

// "gpio set:n" makes the five remote pins outputs and drives them with n
// (10, the console's digit A, drives pin 4); "set gpio input" makes them
// inputs again. Remote pin n is line 4 - n of the port expander, whose
// configuration register holds 0 for an output.
TEST_F(SystemTestCommandsTest, RemotePinCommandsDriveThePins)
{
    const struct
    {
        const char *text;
        uint8_t configuration;
        uint8_t outputs;
    } cases[] = {
        {"gpio set:5", 0xE0, 0x14},
        {"gpio set:10", 0xE0, 0x01},
        {"gpio set:3", 0xE0, 0x18},
        {"set gpio input", 0xFF, 0x18},
        {"gpio set:0", 0xE0, 0x00},
    };
    for (const auto &c : cases) {
        carryOut(2, c.text);
        // The hardware thread's update hands the pins to the port expander.
        captureStdout([this] { m_cyclone->update(); });
        EXPECT_EQ(expander().reg(3), c.configuration) << c.text;
        EXPECT_EQ(expander().reg(1) & 0x1F, c.outputs) << c.text;
    }
}

// "load loop:1" loads the analogue test preset, routes the S/PDIF output to
// the loop and tells both processor cores; ":0" switches back; any other
// number only loads the preset.
TEST_F(SystemTestCommandsTest, LoopCommandSwitchesTheOutputAndTheProcessors)
{
    ProcessorScreen screen;
    const struct
    {
        const char *text;
        int selectA;
        int selectB;
        std::vector<std::vector<uint32_t>> writes;
    } cases[] = {
        {"load loop:1", 1, 0, {{0, 1}, {1, 1}}},
        {"load loop:0", 0, 1, {{0, 0}, {1, 0}}},
        {"load loop:1", 1, 0, {{0, 1}, {1, 1}}},
        {"load loop:2", 1, 0, {}},
    };
    for (const auto &c : cases) {
        carryOut(0, "../testpresets/TEST_AES.XML");
        spi().clearRecords();
        const int builds = screen.builds;
        carryOut(2, c.text);
        EXPECT_EQ(loadedGroup().toStdString(), "Analog test") << c.text;
        EXPECT_EQ(screen.builds, builds + 1) << c.text;
        EXPECT_TRUE(gpio().pin(92).output && gpio().pin(93).output) << c.text;
        EXPECT_EQ(gpio().pin(92).level, c.selectA) << c.text;
        EXPECT_EQ(gpio().pin(93).level, c.selectB) << c.text;
        EXPECT_EQ(loopWrites(), c.writes) << c.text;
    }
}

} // namespace
