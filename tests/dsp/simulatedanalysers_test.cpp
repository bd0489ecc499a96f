#include "dspfixture.h"
#include "programdoubles.h"

#include "dsp/mcdsp.h"
#include "dsp/rtadsp.h"
#include "dsp/standarddspprograms.h"
#include "dsp/vscdsp.h"
#include "hardware/sscring.h"
#include "platform/boardinterface/i2cinterface.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simssc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const double AnalyserFullScale = 8388607.0;

double fraction(int word)
{
    return double(int32_t(uint32_t(word) << 8) >> 8) / AnalyserFullScale;
}

// The multicorrelator, spectrum and vectorscope programs, set up by the
// controller and booted on the simulated board, whose processors measure
// the signals of the board's inputs routed to them.
class SimulatedAnalysersTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        knob("ssc.ringsize", "16384");
        // The SDI mainboard, whose FPGA routes the processors' inputs.
        knob("fpga.samplerate", "48000");
        openBoard(7);
        for (const char *image : {"MULTICOR.PBL", "RTA.PBL", "VECSCOPE.PBL"})
            writeImage(appPath(std::string("dsp-sdi/") + image), 16);
        DspPrograms::install(&m_programs);
        DspMeterScales::install(&m_linearScales);
        useTestClock();
        board().deviceAs<SimSsc>("/dev/ssc")->clock().set([this] { return m_now; },
                                                         [this](int64_t us) { m_now += us; });
    }
    // The FPGA double keeps the routes the controller chose; the simulated
    // FPGA gets them as the board's FPGA object would send them.
    void writeRoutes()
    {
        std::vector<uint8_t> table(208, 0xFF);
        for (const auto &route : m_fpga.routes) {
            if (route.first >= 0 && route.first < 208)
                table[size_t(route.first)] = uint8_t(route.second);
        }
        std::vector<uint8_t> frame(2 + table.size());
        frame[0] = 3;
        frame[1] = uint8_t(table.size());
        std::copy(table.begin(), table.end(), frame.begin() + 2);
        uint8_t crc = SimFpgaI2c::crc8(0, uint8_t(CycloneAddress << 1));
        for (uint8_t b : frame)
            crc = SimFpgaI2c::crc8(crc, b);
        frame.push_back(crc);
        auto *bus = board().deviceAs<SimI2cBus>("/dev/i2c-0");
        ASSERT_EQ(bus->slaveAs<SimFpgaI2c>(CycloneAddress)->write(frame.data(), frame.size()), 0);
    }
    void boot()
    {
        captureStdout([this] { EXPECT_TRUE(controller().bootDSPs()); });
        writeRoutes();
    }
    void fetch(int frames)
    {
        for (int f = 0; f < frames; ++f) {
            m_now += 1000000 / 60 + 1;
            ASSERT_TRUE(controller().fetchTaskListData());
        }
    }

    StandardDspPrograms m_programs;
    LinearDbScales m_linearScales;
};

class SourceGroup : public TestGroup
{
public:
    SourceGroup(int channels, bool stereo, int first) : TestGroup(channels, stereo), first(first) {}
    int calculateAudioInputRouting(int channel) const override { return first + channel; }
    int first;
};

TEST_F(SimulatedAnalysersTest, CorrelationsAndSpectrumOfTheBoardsSignals)
{
    BoardConfig &config = board().config();
    config.set("audio.signal", "sine");
    config.set("audio.frequency", "1000");
    config.set("audio.level", "-20");
    config.set("audio.signal.2", "pink"); // C: independent of L
    // A 5.1 group on sources 0..5 for the multicorrelator.
    SourceGroup surround(6, false, 0);
    surround.modeType = 5;
    surround.layout = 4;
    TestCorrelator correlator(&surround);
    // A stereo group on sources 8 and 9 for the spectrum analyser.
    SourceGroup stereo(2, true, 8);
    TestRta rta(&stereo);
    rta.bitmask = 0x1;
    bool setUp = false;
    const std::string output = captureStdout([&] {
        controller().startConfig();
        setUp = controller().setupMulticorrelator(&correlator) && controller().setupRta(&rta);
    });
    ASSERT_TRUE(setUp) << output;
    ASSERT_NE(correlator.mc, nullptr);
    ASSERT_NE(rta.rta, nullptr);
    boot();
    fetch(240);

    // L and R play the same sine: +1; L and C (pink noise): about 0.
    EXPECT_GT(fraction(correlator.mc->getData(2, 0)), 0.99);
    EXPECT_NEAR(fraction(correlator.mc->getData(2, 4)), 0.0, 0.2);
    EXPECT_GT(fraction(correlator.mc->getData(4, 0)), 0.99); // L against the LFE (also the sine)

    // The -20 dBFS 1 kHz sine shows in the 1 kHz band (word 31 - 17) at
    // -20 dB of the -60..0 dB scale, and more than 20 dB lower an octave
    // away.
    RtaDsp *analyser = rta.rta;
    auto bandDb = [&](int word) {
        return -60.0 + 60.0 * analyser->getData(RtaDsp::RtaRxRtaData, word) / AnalyserFullScale;
    };
    EXPECT_NEAR(bandDb(14), -20.0, 0.5);
    EXPECT_LT(bandDb(11), -40.0);
    EXPECT_LT(bandDb(17), -40.0);
}

TEST_F(SimulatedAnalysersTest, VectorscopeOfAMonoSignalIsAVerticalLine)
{
    BoardConfig &config = board().config();
    config.set("audio.signal", "sine");
    config.set("audio.frequency", "100");
    config.set("audio.level", "-6");
    SourceGroup stereo(2, true, 4);
    TestVectorscope scope(&stereo);
    bool setUp = false;
    const std::string output = captureStdout([&] {
        controller().startConfig();
        setUp = controller().setupVsc(&scope);
    });
    ASSERT_TRUE(setUp) << output;
    ASSERT_NE(scope.vsc, nullptr);
    scope.vsc->setupVscControl1(84);
    boot();
    sscStart();
    int points = 0, top = 0;
    // The controller's fetch runs the processor's update.
    fetch(1);
    for (int f = 0; f < 30; ++f) {
        fetch(1);
        for (int i = 0; i < scope.vsc->count(); ++i) {
            const uint32_t p = scope.vsc->frontBuffer()[i];
            EXPECT_EQ(int32_t(p << 20) >> 21, 0);
            top = std::min(top, int32_t(p << 8) >> 21);
            ++points;
        }
    }
    EXPECT_GT(points, 30 * 700);
    // Half of full scale reaches half of 0.95 x 84 pixels.
    EXPECT_NEAR(top, -40, 1);
}

} // namespace
