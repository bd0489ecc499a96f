/*
 * A HardwareSettings whose answers are public fields a test sets directly, and which records the
 * last ADC correction it is given instead of applying it.
 */
#ifndef TESTS_SUPPORT_TESTSETTINGS_H
#define TESTS_SUPPORT_TESTSETTINGS_H

#include "hardware/hardwaresettings.h"

// Hardware settings the tests steer.
class TestSettings : public HardwareSettings
{
public:
    bool rotation() const override { return m_rotation; }
    bool touch() const override { return m_touch; }
    bool demo() const override { return m_demo; }
    bool audioLoopbackTest() const override { return m_audioLoopbackTest; }
    void setAdcCorrection(int index, float value) override
    {
        m_lastAdcIndex = index;
        m_lastAdcValue = value;
    }

    bool m_rotation = false;
    bool m_touch = true;
    bool m_demo = false;
    bool m_audioLoopbackTest = false;
    // Stays -1 until setAdcCorrection is first called; each later call overwrites both fields.
    int m_lastAdcIndex = -1;
    float m_lastAdcValue = 0.0f;
};

#endif
