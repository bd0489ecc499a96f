/*
 * Sets up the board tests. It resets the global board controller, the FPGA pointer and the sync,
 * sample rate and remote GPIO config to fixed values, and installs the fixture's DSP host and
 * preset group domains. sdiBoard and standardBoard choose the mainboard, and initBoardController
 * runs init with its output captured. The accessors reach the simulated I2C bus, the FPGA slave at
 * address 0x40 and the GPIO device. expectStatusMatchesGetters checks a Cyclone status snapshot
 * against the live getters and checks that indices past its tables read 0.
 */
#include "boardfixture.h"

#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/cyclonestatus.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simi2cbus.h"

void BoardFixture::SetUp()
{
    HardwareFixture::SetUp();
    // If the base setup failed fatally, no global state is touched.
    if (HasFatalFailure())
        return;
    // A single clear keeps the retired set alive until the next clear, so calling it twice
    // releases both the current set and any retired one.
    boardControllerInstance.clear();
    boardControllerInstance.clear();
    cycloneInstance = nullptr;
    globalConfig.SyncRef.setValue(SyncRefAuto);
    globalConfig.ReferenceSamplerate.setValue(ReferenceSamplerate48);
    for (auto *remote : {&globalConfig.Remote0Function, &globalConfig.Remote1Function,
                         &globalConfig.Remote2Function, &globalConfig.Remote3Function,
                         &globalConfig.Remote4Function})
        remote->setValue(GpioFunctionInput);
    // TearDown uninstalls these with nullptr before the boards are cleared.
    DspControllerHost::install(&m_dspHost);
    PresetGroupDomains::install(&m_groupDomains);
}

void BoardFixture::TearDown()
{
    DspControllerHost::install(nullptr);
    PresetGroupDomains::install(nullptr);
    cycloneInstance = nullptr;
    boardControllerInstance.clear();
    boardControllerInstance.clear();
    HardwareFixture::TearDown();
}

void BoardFixture::sdiBoard()
{
    // The three GPIO pins are set low before board 7 is opened.
    for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
        knob(pin, "0");
    openBoard(7);
}

void BoardFixture::standardBoard()
{
    openBoard(0);
}

void BoardFixture::initBoardController()
{
    captureStdout([] { boardControllerInstance.init(); });
}

SimI2cBus &BoardFixture::bus()
{
    return *board().deviceAs<SimI2cBus>("/dev/i2c-0");
}

SimFpgaI2c &BoardFixture::fpga()
{
    return *bus().slaveAs<SimFpgaI2c>(0x40);
}

SimGpio &BoardFixture::gpio()
{
    return *board().deviceAs<SimGpio>("/dev/gpio");
}

void expectStatusMatchesGetters(Cyclone &cyclone)
{
    CycloneStatus status;
    cyclone.takeStatus(&status);
    for (int i = 0; i < CycloneStatus::StatusBytes; ++i)
        ASSERT_EQ(status.statusByte(i), cyclone.getStatusByte(unsigned(i))) << i;
    for (int i = 0; i < CycloneStatus::ReceiverChannels; ++i)
        ASSERT_EQ(status.hwStatusByte(i), cyclone.getAesHwStatusByte(unsigned(i))) << i;
    for (int i = 0; i < CycloneStatus::PhasePairs; ++i)
        EXPECT_EQ(status.phaseByte(i), cyclone.getAesPhaseByte(unsigned(i))) << i;
    for (int i = 0; i < CycloneStatus::FrequencyCounters; ++i)
        EXPECT_EQ(status.frequencyCounter(i), cyclone.getAesFreqCounter(unsigned(i))) << i;
    EXPECT_EQ(status.sampleRate, cyclone.getSamplerate());
    EXPECT_EQ(status.sdiStatusWord, cyclone.getSdiStatus());
    // Outside the tables: 0, never a read past them.
    EXPECT_EQ(status.hwStatusByte(-1), 0);
    EXPECT_EQ(status.hwStatusByte(48), 0);
    EXPECT_EQ(status.statusByte(CycloneStatus::StatusBytes), 0);
    EXPECT_EQ(status.frequencyCounter(20), 0);
    EXPECT_FALSE(status.isSdiGroupPresent(8));
}
