#ifndef TESTS_DSP_DSPFIXTURE_H
#define TESTS_DSP_DSPFIXTURE_H

#include "support/hardwarefixture.h"

#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspmeterscales.h"
#include "platform/simboard/simspidsp.h"
#include "testscales.h"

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
    }
    void TearDown() override
    {
        DspMeterScales::install(nullptr);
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

    TestScales m_scales;
};

#endif
