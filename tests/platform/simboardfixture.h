/*
 * Gives each test a fresh simulated board in its own temporary folder. SetUp points
 * INSTRUMENTS_SIMBOARD at the folder and resets the board, and TearDown undoes both and deletes
 * the folder. writeKnobs resets again so the next instance reads board.conf.
 */
#ifndef TESTS_PLATFORM_SIMBOARDFIXTURE_H
#define TESTS_PLATFORM_SIMBOARDFIXTURE_H

#include "platform/simboard/simboard.h"
#include "platform/simboard/simframebuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh simulated board in a temporary folder, with optional knobs.
class SimBoardFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array, not a
        // string literal.
        char pattern[] = "/tmp/displaytest-XXXXXX";
        m_dir = mkdtemp(pattern);
        setenv("INSTRUMENTS_SIMBOARD", m_dir.c_str(), 1);
        SimBoard::reset();
    }

    void TearDown() override
    {
        SimBoard::reset();
        unsetenv("INSTRUMENTS_SIMBOARD");
        std::filesystem::remove_all(m_dir);
    }

    // Knobs written before the board is first used.
    void writeKnobs(const std::string &text)
    {
        std::ofstream(m_dir + "/board.conf") << text;
        SimBoard::reset();
    }

    SimFramebuffer *framebuffer()
    {
        return SimBoard::instance()->deviceAs<SimFramebuffer>("/dev/fb0");
    }

    std::string m_dir;
};

#endif
