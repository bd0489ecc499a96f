/*
 * Tests CycloneUCorvane, the mainboard object used where there is no FPGA. Three simulated AK4113
 * receivers on SPI supply channel status, lock state and sample rate, and routing goes to two
 * signal processors through the recording controller. SetUp opens the standard board and the
 * receiver device, then sets the AES status masks as start-up would for such boards. makeCyclone
 * keeps the construction output and points cycloneInstance at the new object. update() refreshes
 * the status from the receivers and serves the expander pins, and selectSyncReference picks the
 * receivers' input from the domains the preset measures.
 */
#include "boardfixture.h"

#include "hardware/ak4113.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cycloneucorvane.h"
#include "hardware/board/domain.h"
#include "hardware/hardware.h"
#include "hardware/mainboard.h"
#include "platform/simboard/simak4113.h"
#include "platform/simboard/simgpio.h"
#include "platform/simboard/simpca9554.h"
#include "platform/simboard/simi2cbus.h"
#include "support/filetext.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

class CycloneUCorvaneTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        standardBoard();
        // The object reaches the receivers through this device, so it must be open before any
        // construction.
        ASSERT_TRUE(Hardware::instance().receiverDevice().open());
        // The masks of the mainboards without an FPGA, as start-up sets them.
        AesStatusLock = 0x10;
        AesStatusSignal = 0x02;
        AesStatusParityOk = 0x01;
        AesStatusInvalid = 0x08;
    }
    void makeCyclone()
    {
        // The construction output is kept rather than discarded, because some tests inspect it.
        m_constructionOutput =
            captureStdout([this] { m_cyclone = std::make_unique<CycloneUCorvane>(); });
        cycloneInstance = m_cyclone.get();
    }
    std::string update()
    {
        return captureStdout([this] { m_cyclone->update(); });
    }
    SimAk4113 &receivers() { return *board().deviceAs<SimAk4113>("/dev/spi_akm4113"); }

    std::unique_ptr<CycloneUCorvane> m_cyclone;
    std::string m_constructionOutput;
};

TEST_F(CycloneUCorvaneTest, ConstructionResetsWaitsThenInitialisesTheThreeReceivers)
{
    makeCyclone();
    EXPECT_EQ(m_constructionOutput, "reset akm4213 nb : 0 \n"
                                    "reset akm4213 nb : 1 \n"
                                    "reset akm4213 nb : 2 \n"
                                    "init akm master, input RX1\n"
                                    "init akm slave 1, input RX2\n"
                                    "init akm slave 2, input RX3\n");
    // Each receiver's reset is followed by a wait of 20, and a wait of 200 follows before
    // initialisation.
    EXPECT_EQ(m_waited, (std::vector<int>{20, 20, 20, 200}));
    // After initialisation, receiver r selects input 0x40 + r.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(receivers().reg(r, 3), 0x40 + r);
}

TEST_F(CycloneUCorvaneTest, RoutingGoesToBothProcessorsWithUnroutedAs16)
{
    makeCyclone();
    m_cyclone->routeOutput(0, 6);
    m_cyclone->routeOutput(3, 2);
    m_cyclone->routeOutput(15, 7);
    // Only 16 destinations exist, so 16 is ignored and reads 0.
    m_cyclone->routeOutput(16, 1);
    EXPECT_EQ(m_cyclone->getRoutedInput(16), 0);
    EXPECT_EQ(m_cyclone->getRoutedInput(3), 2);
    EXPECT_EQ(m_cyclone->getRoutedInput(4), 255);
    const std::string out = captureStdout([this] { m_cyclone->writeRoutingTable(); });
    // Only the first eight routes are printed.
    EXPECT_EQ(out, "Route 0 = 6 \n Route 1 = 255 \n Route 2 = 255 \n Route 3 = 2 \n "
                   "Route 4 = 255 \n Route 5 = 255 \n Route 6 = 255 \n Route 7 = 255 \n ");
    // Sixteen words are sent, and an unrouted 255 is sent as 16.
    std::vector<int> words(16, 16);
    words[0] = 6;
    words[3] = 2;
    words[15] = 7;
    ASSERT_EQ(m_dspHost.programMeterWrites.size(), 1u);
    // The same words go to the program-meter processor with command 13 and to the loudness
    // processor with command 21.
    EXPECT_EQ(m_dspHost.programMeterWrites[0].first, 13);
    EXPECT_EQ(m_dspHost.programMeterWrites[0].second, words);
    ASSERT_EQ(m_dspHost.loudnessWrites.size(), 1u);
    EXPECT_EQ(m_dspHost.loudnessWrites[0].first, 21);
    EXPECT_EQ(m_dspHost.loudnessWrites[0].second, words);

    m_cyclone->clearRoutingTable();
    EXPECT_EQ(m_cyclone->getRoutedInput(0), 255);
    // With no host installed, the write is skipped.
    DspControllerHost::install(nullptr);
    captureStdout([this] { m_cyclone->writeRoutingTable(); }); // no processors: skipped
}

TEST_F(CycloneUCorvaneTest, ChannelStatusAndReceiverStatusFromTheReceivers)
{
    makeCyclone();
    for (int i = 0; i < 5; ++i)
        receivers().setReg(2, 10 + i, uint8_t(0xA0 + i));
    // Registers 10..14 are read for subframe a on one update and for subframe b on the next.
    update(); // subframe a of every receiver
    for (int i = 0; i < 5; ++i)
        receivers().setReg(2, 10 + i, uint8_t(0xB0 + i));
    update(); // subframe b
    // Receiver r's status starts at 64 × r, subframe b at +32, and eight bytes are buffered per
    // subframe.
    EXPECT_EQ(m_cyclone->getStatusByte(128 + 4), 0xA4);
    EXPECT_EQ(m_cyclone->getStatusByte(164), 0xB4) << "byte 4 of receiver 2, subframe b";
    EXPECT_EQ(m_cyclone->getStatusByte(191), 0) << "beyond the eight buffered bytes";
    EXPECT_EQ(m_cyclone->getStatusByte(192), 0);

    // Receiver 2 unlocked with the validity flag and a parity error;
    // receivers 0 and 1 locked and clean.
    receivers().setReg(2, 7, 0x19);
    update();
    // Each receiver has two hardware status indices. Receiver 2 (indices 4 and 5) shows only the
    // invalid flag, with no lock and no parity-ok. Receiver 0 shows lock | parity-ok (0x11). Index
    // 6 lies past the three receivers.
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(5), 0x08);
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(4), 0x08);
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(1), 0x11);
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(6), 0);
    // Phase and frequency counters do not exist on this board and read -1.
    EXPECT_EQ(m_cyclone->getAesPhaseByte(0), -1);
    EXPECT_EQ(m_cyclone->getAesFreqCounter(0), -1);
    expectStatusMatchesGetters(*m_cyclone);
}

TEST_F(CycloneUCorvaneTest, ReceiversThatDoNotAnswerAreLeftOut)
{
    knob("akm.fail.request", "0"); // the reset fails: no receiver answers
    makeCyclone();
    for (int r = 0; r < 3; ++r) {
        const std::string warning =
            "warning: Ak4113Receiver::create: receiver " + std::to_string(r) + " absent\n";
        EXPECT_NE(m_constructionOutput.find(warning), std::string::npos) << m_constructionOutput;
    }
    update();
    // With no receiver answering, the rate defaults to 48000, lock is clear, status is 0 and the
    // internal reference is chosen.
    EXPECT_EQ(m_cyclone->getSamplerate(), 48000);
    EXPECT_EQ(m_cyclone->getAesHwStatusByte(0) & AesStatusLock, 0) << "nothing received";
    EXPECT_EQ(m_cyclone->getStatusByte(0), 0);
    const std::string out = captureStdout([this] { m_cyclone->selectSyncReference(); });
    EXPECT_NE(out.find("Setting sync reference to INTERNAL \n"), std::string::npos);
}

TEST_F(CycloneUCorvaneTest, SampleRateOfTheMasterReceiverAndItsChange)
{
    knob("akm.samplerate", "96000");
    makeCyclone();
    update();
    EXPECT_EQ(m_cyclone->getSamplerate(), 96000);
    // The first reading counts as a change; an unchanged rate does not count again.
    EXPECT_EQ(m_dspHost.samplerateChanges, 1);
    update();
    EXPECT_EQ(m_dspHost.samplerateChanges, 1);
    knob("akm.samplerate", "44100");
    update();
    EXPECT_EQ(m_cyclone->getSamplerate(), 44100);
    EXPECT_EQ(m_dspHost.samplerateChanges, 2);
}

TEST_F(CycloneUCorvaneTest, AFailingReceiverIsReportedAndTheUpdateGoesOn)
{
    makeCyclone();
    m_cyclone->setGpioMode(0, 1);
    SimPca9554 &expander = *bus().slaveAs<SimPca9554>(0x20);
    const int writes = expander.writes();
    // The failing register makes update print the error and append it to the board's tmp/log.txt,
    // yet the expander is still written afterwards.
    receivers().setFailingRegister(8);
    const std::string out = update();
    const std::string line = "error : read ak4113 status failed  occured in file : "
                             "hardware/ak4113.cpp in line : 191\n";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(readFile(boardPath("tmp/log.txt")), line);
    EXPECT_GT(expander.writes(), writes) << "the pins are still served";
}

TEST_F(CycloneUCorvaneTest, SyncReferenceFromTheMeasuredDomains)
{
    initBoardController();
    makeCyclone();
    Domain *analog = boardControllerInstance.getDomainByName("analog");
    Domain *spdif = boardControllerInstance.getDomainByName("digital SPDIF");
    Domain *aes = boardControllerInstance.getDomainByName("digital");
    struct Case { std::vector<const Domain *> domains; const char *message; uint8_t inputs[3]; };
    // Only the master receiver's input changes: 0x43 for SPDIF, 0x40 for AES and 0x44 for
    // internal; the slaves keep 0x41 and 0x42. With both AES and SPDIF measured in this order, AES
    // wins.
    const Case cases[] = {
        {{analog, spdif}, "Setting sync reference to SPDIF \n", {0x43, 0x41, 0x42}},
        {{analog, aes, spdif}, "Setting sync reference to AES \n", {0x40, 0x41, 0x42}},
        {{analog}, "Setting sync reference to INTERNAL \n", {0x44, 0x41, 0x42}},
        {{}, "Setting sync reference to INTERNAL \n", {0x44, 0x41, 0x42}},
    };
    for (const Case &c : cases) {
        m_groupDomains.domains = c.domains;
        gpio().clearRequests();
        const std::string out = captureStdout([this] { m_cyclone->selectSyncReference(); });
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_NE(out.find("clearing gain"), std::string::npos);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(receivers().reg(r, 3), c.inputs[r]) << c.message << r;
        // In every case GPIO 91 is driven low.
        EXPECT_EQ(gpio().pin(91).level, 0);
    }
    m_groupDomains.domains = {analog, analog};
    captureStdout([this] { m_cyclone->selectSyncReference(); });
    // One entry per measured domain, in order, so two analog domains give {1, 1}.
    EXPECT_EQ(m_cyclone->referenceList(), (std::vector<int>{1, 1}));
}

TEST_F(CycloneUCorvaneTest, SyncReferenceOnlyOnTheStandardMainboard)
{
    makeCyclone();
    // Any other mainboard type makes selectSyncReference do nothing: no output and no GPIO
    // requests.
    mainboardType = 3;
    gpio().clearRequests();
    const std::string out = captureStdout([this] { m_cyclone->selectSyncReference(); });
    EXPECT_EQ(out, "");
    EXPECT_TRUE(gpio().requests().empty());
}

TEST_F(CycloneUCorvaneTest, NoPresetManagerMeansTheInternalReference)
{
    makeCyclone();
    // Without installed group domains, nothing is measured and the internal reference is chosen.
    PresetGroupDomains::install(nullptr);
    const std::string out = captureStdout([this] { m_cyclone->selectSyncReference(); });
    EXPECT_NE(out.find("Setting sync reference to INTERNAL \n"), std::string::npos);
}

TEST_F(CycloneUCorvaneTest, DefaultsOfTheInterfaceWhereThereIsNoFpga)
{
    makeCyclone();
    Cyclone &cyclone = *m_cyclone;
    // These base-interface defaults hold because this board has no FPGA to answer them.
    EXPECT_TRUE(cyclone.isSyncLocked());
    EXPECT_FALSE(cyclone.hasSyncError());
    EXPECT_EQ(cyclone.getInternalReferenceSamplerate(), 48000);
    EXPECT_TRUE(cyclone.isSdiSignalPresent());
    EXPECT_EQ(cyclone.getSdiStatus(), 0);
    EXPECT_FALSE(cyclone.isSdiGroupPresent(0));
    // The three write methods and the routing dump produce no bus traffic and no output here.
    bus().clearTransfers();
    cyclone.writeAdcGains();
    cyclone.writeAesStatus();
    cyclone.writeDspOutputSelection();
    EXPECT_EQ(captureStdout([&] { cyclone.printRouting(); }), "");
    EXPECT_TRUE(bus().transfers().empty());
}

// The status views and the processors read the receivers' status while the
// hardware update thread refreshes it.
TEST_F(CycloneUCorvaneTest, ReceiverStatusReadWhileTheUpdateThreadRefreshesIt)
{
    makeCyclone();
    for (int r = 0; r < 3; ++r)
        receivers().setReg(r, 10, uint8_t(0x40 + r));
    std::atomic<bool> done{false};
    ::testing::internal::CaptureStdout();
    std::thread updater([&] {
        for (int i = 0; i < 100; ++i)
            m_cyclone->update();
        done = true;
    });
    while (!done) {
        for (unsigned r = 0; r < 3; ++r) {
            const int value = m_cyclone->getStatusByte(64 * r);
            // A concurrent read sees either 0 or the receiver's value, and lock stays set
            // throughout.
            EXPECT_TRUE(value == 0 || value == int(0x40 + r));
        }
        EXPECT_EQ(m_cyclone->getAesHwStatusByte(0) & AesStatusLock, AesStatusLock);
        m_cyclone->getSamplerate();
        m_cyclone->getGpioInputs();
    }
    updater.join();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_cyclone->getStatusByte(128), 0x42);
}

} // namespace
