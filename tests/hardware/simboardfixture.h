#ifndef TESTS_HARDWARE_SIMBOARDFIXTURE_H
#define TESTS_HARDWARE_SIMBOARDFIXTURE_H

#include "hardware/hardwaresettings.h"
#include "platform/simboard/simboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Settings the tests steer.
class TestSettings : public HardwareSettings
{
public:
    bool rotation() const override { return m_rotation; }
    bool touch() const override { return m_touch; }
    bool demo() const override { return m_demo; }
    bool audioLoopbackTest() const override { return false; }
    void setAdcCorrection(int index, float value) override
    {
        m_lastAdcIndex = index;
        m_lastAdcValue = value;
    }

    bool m_rotation = false;
    bool m_touch = true;
    bool m_demo = false;
    int m_lastAdcIndex = -1;
    float m_lastAdcValue = 0.0f;
};

// A fresh simulated board in a temporary folder, with the device folder
// around it (app/bin is the working directory, app/dsp, app/dsp-sdi and
// app/fpga hold images) and the hardware layer's globals reset.
class SimBoardFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Knobs must be set before a device is first opened.
    void knob(const std::string &key, const std::string &value);
    SimBoard &board() { return *SimBoard::instance(); }
    std::string boardPath(const std::string &relative) const { return m_dir + "/board/" + relative; }
    std::string appPath(const std::string &relative) const { return m_dir + "/app/" + relative; }
    void writeFile(const std::string &path, const std::string &contents);
    std::string readFile(const std::string &path);
    void writeImage(const std::string &path, size_t bytes);
    // openDevices() with the given mainboard type.
    void openBoard(int type = 0);
    // Standard output of `run`.
    template <typename F> std::string captureStdout(F run)
    {
        ::testing::internal::CaptureStdout();
        run();
        fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    std::string m_dir;
    std::string m_oldCwd;
    TestSettings m_settings;
    std::vector<int> m_waited; // the drivers' pauses in milliseconds
};

#endif
