/*
 * Creates the board folder inside a TempFolder, may write its knob file, and points
 * INSTRUMENTS_SIMBOARD at it, with a SimBoard reset, for the object's lifetime.
 */
#include "tempboard.h"

#include "filetext.h"

#include "platform/simboard/simboard.h"

#include <cstdlib>
#include <filesystem>

TempBoard::TempBoard(const std::string &boardConf, const std::string &boardFolder)
    : m_dir(boardFolder.empty() ? m_root.dir() : m_root.path(boardFolder))
{
    std::filesystem::create_directories(m_dir);
    if (!boardConf.empty())
        writeFile(path("board.conf"), boardConf);
    setenv("INSTRUMENTS_SIMBOARD", m_dir.c_str(), 1);
    SimBoard::reset();
}

TempBoard::~TempBoard()
{
    SimBoard::reset();
    unsetenv("INSTRUMENTS_SIMBOARD");
}
