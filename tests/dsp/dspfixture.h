#ifndef TESTS_DSP_DSPFIXTURE_H
#define TESTS_DSP_DSPFIXTURE_H

#include "support/anonymousboardhost.h"
#include "support/hardwarefixture.h"

#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspmeterscales.h"
#include "platform/simboard/simspidsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdspsimulation.h"
#include "testdoubles.h"
#include "testscales.h"
#include "utility/dspvalueformat.h"

#include <vector>

// The device folder with the board open and the processor layer's globals
// as after the first fetch: Demo off, no scale registry, one frame fetched
// (frame 0).
class DspFixture : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        globalConfig.Demo.value = false;
        globalConfig.AudioLoopbackTest.value = false;
        // The controller starts its configuration when first made, which
        // forgets the fetched frames: made first, so a test run alone finds
        // the frame set here as one run after others does.
        dspControllerInstance();
        Dsp::setFetchedFrames(1);
        GlobalConfigHost::install(&m_configHost);
        DspMeterScales::install(&m_scales);
        DspPrograms::install(&m_programs);
        DspFpga::install(&m_fpga);
        DspConfiguration::install(&m_configuration);
        setDspSamplerate(48000);
        PpmDspSimulation::instance().restart();
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
    }
    void TearDown() override
    {
        captureStdout([] { dspControllerInstance().startConfig(); });
        DspMeterScales::install(nullptr);
        GlobalConfigHost::install(nullptr);
        DspPrograms::install(nullptr);
        DspFpga::install(nullptr);
        DspConfiguration::install(nullptr);
        setDspSamplerate(48000);
        globalConfig.Demo.value = false;
        globalConfig.AudioLoopbackTest.value = false;
        dspDemoDataMode = false;
        Dsp::setLatestFrame(0);
        HardwareFixture::TearDown();
    }

    SimSpiDsp &spi() { return *board().deviceAs<SimSpiDsp>("/dev/spi"); }
    // The recorded requests of one number.
    std::vector<SimSpiDsp::Record> records(unsigned long request)
    {
        std::vector<SimSpiDsp::Record> found;
        for (const SimSpiDsp::Record &record : spi().records())
            if (record.request == request)
                found.push_back(record);
        return found;
    }

    DspController &controller() { return dspControllerInstance(); }

    // The standard mainboard with the programme-meter processor's boot image
    // and a test program on the second core, its chip on the test's clock.
    void openScriptedBoard()
    {
        openBoard(0);
        writeImage(appPath("dsp/BASISA.PBL"), 16);
        writeImage(appPath("dsp/TEST.PBL"), 8);
        useTestClock();
    }
    // The processors' chip waits on the test's clock, m_now, which only the
    // test moves on.
    void useTestClock()
    {
        spi().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
    }
    // Moves the test's clock past one 60 Hz frame and fetches it.
    bool fetchNextFrame()
    {
        m_now += 1000000 / 60 + 1;
        return controller().fetchTaskListData();
    }

    AnonymousBoardHost m_configHost;
    TestScales m_scales;
    TestPrograms m_programs;
    TestFpga m_fpga;
    TestConfiguration m_configuration;
    int64_t m_now = 0;
};

#endif
