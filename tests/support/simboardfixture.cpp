/*
 * Gives each test a fresh TempBoard in SetUp and drops it in TearDown, and lets a test rewrite the
 * board's knob file or set single knobs on the SimBoard instance.
 */
#include "simboardfixture.h"

#include "filetext.h"

SimBoardFixture::SimBoardFixture(const std::string &boardFolder)
    : m_boardFolder(boardFolder)
{
}

void SimBoardFixture::SetUp()
{
    // No knob text is passed, so no board.conf is written here; writeKnobs adds one later.
    m_board = std::make_unique<TempBoard>(std::string(), m_boardFolder);
    m_dir = m_board->dir();
}

void SimBoardFixture::TearDown()
{
    m_board.reset();
}

void SimBoardFixture::writeKnobs(const std::string &text)
{
    writeFile(boardPath("board.conf"), text);
    // The board is reset after the file is written, as TempBoard's constructor does after choosing
    // the folder.
    SimBoard::reset();
}

void SimBoardFixture::knob(const std::string &key, const std::string &value)
{
    board().config().set(key, value);
}

SimFramebuffer *SimBoardFixture::framebuffer()
{
    return SimBoard::instance()->deviceAs<SimFramebuffer>("/dev/fb0");
}
