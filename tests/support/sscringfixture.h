#ifndef TESTS_SUPPORT_SSCRINGFIXTURE_H
#define TESTS_SUPPORT_SSCRINGFIXTURE_H

#include "boarddriversfixture.h"

#include "hardware/sscring.h"
#include "platform/simboard/simssc.h"

#include <cstdint>

// The simulated /dev/ssc opened and started as a small looped-back ring of
// 64 words at 1000 words a second, on a clock the test moves.
class SscRingFixture : public BoardDriversFixture
{
protected:
    void SetUp() override
    {
        BoardDriversFixture::SetUp();
        knob("ssc.ringsize", "64");
        knob("ssc.loopback", "1");
        knob("fpga.samplerate", "1000");
        knob("ssc.wordsperframe", "1"); // 1000 words a second
        openBoard(0);
        ssc().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
        sscStart();
    }
    SimSsc &ssc() { return *board().deviceAs<SimSsc>("/dev/ssc"); }

    int64_t m_now = 0;
};

#endif
