#ifndef TESTS_SUPPORT_SIMBOARDFIXTURE_H
#define TESTS_SUPPORT_SIMBOARDFIXTURE_H

#include "tempboard.h"

#include "platform/simboard/simboard.h"
#include "platform/simboard/simframebuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh simulated board in a temporary folder for every test. m_dir is the
// board's folder; with `boardFolder` the board lives in that folder below
// the temporary one (see TempBoard).
class SimBoardFixture : public ::testing::Test
{
protected:
    explicit SimBoardFixture(const std::string &boardFolder = std::string());

    void SetUp() override;
    void TearDown() override;

    // The knob file, written before the board is first used.
    void writeKnobs(const std::string &text);
    // One knob, set before the device it steers is first opened.
    void knob(const std::string &key, const std::string &value);
    SimBoard &board() { return *SimBoard::instance(); }
    SimFramebuffer *framebuffer();
    std::string boardPath(const std::string &relative) const { return m_dir + "/" + relative; }
    const std::string &root() const { return m_board->root(); }

    std::string m_dir;

private:
    std::string m_boardFolder;
    std::unique_ptr<TempBoard> m_board;
};

#endif
