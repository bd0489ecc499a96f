#include "boardfixture.h"

#include "hardware/board/boardcontroller.h"
#include "hardware/board/cycloneinstance.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/board/cycloneucorvane.h"
#include "hardware/board/domain.h"
#include "hardware/hardware.h"
#include "hardware/mainboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simgpio.h"

#include <vector>

namespace {

// The routing of one configuration, built as the signal-processor
// controller builds it, for both mainboards with every combination of demo
// data and loop-back test, and what reaches the simulated board.
class RoutingTest : public BoardFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        if (mainboard() == 7) {
            sdiBoard();
        } else {
            standardBoard();
            ASSERT_TRUE(Hardware::instance().receiverDevice().open());
            // The receiver status masks of the other mainboards, as start-up
            // sets them.
            AesStatusLock = 0x10;
            AesStatusParityOk = 0x01;
            AesStatusInvalid = 0x08;
        }
        m_settings.m_demo = demo();
        m_settings.m_audioLoopbackTest = loopback();
        captureStdout([] { initCycloneInstance(); });
        initBoardController();
    }
    void TearDown() override
    {
        if (auto *sdi = dynamic_cast<CycloneKv5Sdi *>(cycloneInstance))
            delete sdi;
        else
            delete dynamic_cast<CycloneUCorvane *>(cycloneInstance);
        BoardFixture::TearDown();
    }
    int mainboard() const { return GetParam() & 4 ? 7 : 0; }
    bool demo() const { return GetParam() & 1; }
    bool loopback() const { return GetParam() & 2; }

    // An input channel of an instrument group: the processor input it
    // feeds, its domain input and its demo channel.
    struct InputChannel
    {
        int dspInput;   // routing offset of the processor input
        const char *domain;
        int domainIndex;
        int demoChannel;
    };

    // The source of one input channel: the sample memory carries the
    // program's own audio in demo and loop-back mode on the SDI mainboard.
    int inputSource(const InputChannel &c) const
    {
        const int member = boardControllerInstance.getDomainByName(c.domain)->getFpgaInput(c.domainIndex);
        if (mainboard() != 7)
            return member;
        if (loopback())
            return 192 + (c.demoChannel & (demo() ? 7 : 1));
        if (demo())
            return 192 + (c.demoChannel & 7);
        return member;
    }

    // clear, input channels, output routing of every domain, write.
    void configure(const std::vector<InputChannel> &inputs)
    {
        Cyclone &cyclone = *cycloneInstance;
        cyclone.clearRoutingTable();
        for (const InputChannel &c : inputs) {
            const unsigned destination =
                mainboard() == 7 ? unsigned(64 + c.dspInput) : unsigned(c.dspInput);
            cyclone.routeOutput(destination, inputSource(c));
        }
        for (int d = 0; Domain *domain = boardControllerInstance.getDomain(d); ++d) {
            for (int i = 0; i < domain->getOutputChannelCount(); ++i) {
                const Domain *source = domain->getOutputSourceDomain(i);
                const int index = domain->getOutputSourceIndex(i);
                cyclone.routeOutput(unsigned(domain->getFpgaOutput(i)),
                                    index < 0 ? 255 : source->getFpgaInput(index));
            }
        }
        m_output = captureStdout([&] { cyclone.writeRoutingTable(); });
    }

    std::string m_output;
};

TEST_P(RoutingTest, TheRoutingTableReachesTheBoard)
{
    if (mainboard() == 7) {
        ASSERT_NE(dynamic_cast<CycloneKv5Sdi *>(cycloneInstance), nullptr);
        configure({{0, "sdi", 0, 0}, {8, "sdi", 1, 9}, {1, "monitoring", 1, 2}});
        std::vector<uint8_t> expected(208, 0xFF);
        expected[64 + 0] = uint8_t(inputSource({0, "sdi", 0, 0}));
        expected[64 + 8] = uint8_t(inputSource({8, "sdi", 1, 9}));
        expected[64 + 1] = uint8_t(inputSource({1, "monitoring", 1, 2}));
        for (int i = 0; i < 16; ++i)
            expected[16 + i] = uint8_t(32 + i); // AES outputs carry the SDI inputs
        EXPECT_EQ(fpga().routing(), expected);
        const int demoSource = demo() ? 192 + 1 : (loopback() ? 192 + 1 : 33);
        EXPECT_EQ(cycloneInstance->getRoutedInput(64 + 8), demoSource)
            << "demo channel 9: source 193 with demo data or the loop-back test";
        EXPECT_EQ(m_output, "");
    } else {
        ASSERT_NE(dynamic_cast<CycloneUCorvane *>(cycloneInstance), nullptr);
        configure({{0, "analog", 0, 0}, {1, "analog", 1, 1}, {2, "digital", 5, 2},
                   {3, "digital SPDIF", 1, 3}});
        std::vector<int> words(16, 16);
        words[0] = 6;
        words[1] = 7;
        words[2] = 5;
        words[3] = 1;
        ASSERT_EQ(m_dspHost.programMeterWrites.size(), 1u);
        EXPECT_EQ(m_dspHost.programMeterWrites[0].second, words);
        ASSERT_EQ(m_dspHost.loudnessWrites.size(), 1u);
        EXPECT_EQ(m_dspHost.loudnessWrites[0].second, words);
        EXPECT_EQ(m_output.substr(0, 14), "Route 0 = 6 \n ");
    }
}

// Demo data and the loop-back test replace the FPGA's status memory by the
// link's simulated one; the receivers of the other mainboards report what
// they receive in every mode.
TEST_P(RoutingTest, ReceiverStatusByMode)
{
    fpga().statusMemory()[0x680 + 16] = 0x00; // SDI channel 0: no lock on the board
    for (int i = 0; i < 12; ++i)
        captureStdout([] { cycloneInstance->update(); });
    if (mainboard() != 7) {
        EXPECT_EQ(cycloneInstance->getAesHwStatusByte(0), AesStatusLock | AesStatusParityOk);
        return;
    }
    const int status = cycloneInstance->getAesHwStatusByte(16);
    if (demo())
        EXPECT_EQ(status, AesStatusLock);
    else if (loopback())
        EXPECT_EQ(status, AesStatusLock | AesStatusSignal | AesStatusParityOk);
    else
        EXPECT_EQ(status, 0);
}

TEST_P(RoutingTest, StartUpSwitchesTheInputGainOff)
{
    const SimGpio::Pin gain = gpio().pin(91);
    EXPECT_TRUE(gain.output);
    EXPECT_EQ(gain.level, 0);
    const Cyclone *before = cycloneInstance;
    initCycloneInstance();
    EXPECT_EQ(cycloneInstance, before) << "created once";
}

std::string combinationName(const ::testing::TestParamInfo<int> &info)
{
    std::string name = info.param & 4 ? "Sdi" : "Standard";
    name += info.param & 1 ? "Demo" : "";
    name += info.param & 2 ? "Loopback" : "";
    return name;
}

INSTANTIATE_TEST_SUITE_P(Mainboards, RoutingTest, ::testing::Range(0, 8), combinationName);

} // namespace
