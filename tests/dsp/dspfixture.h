#ifndef TESTS_DSP_DSPFIXTURE_H
#define TESTS_DSP_DSPFIXTURE_H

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
// as at start-up: Demo off, no scale registry, frame 0.
class DspFixture : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        globalConfig.Demo.value = false;
        globalConfig.AudioLoopbackTest.value = false;
        Dsp::setLatestFrame(0);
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

    TestScales m_scales;
    TestPrograms m_programs;
    TestFpga m_fpga;
    TestConfiguration m_configuration;
};

#endif
