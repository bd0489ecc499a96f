#ifndef TESTS_SUPPORT_TEMPBOARD_H
#define TESTS_SUPPORT_TEMPBOARD_H

#include "tempfolder.h"

#include <string>

// A fresh simulated board in a temporary folder, selected through
// INSTRUMENTS_SIMBOARD for the life of the object. `boardConf` becomes the
// board's knob file; with `boardFolder` the board lives in that folder below
// the temporary one, so that other folders can stand beside it.
class TempBoard
{
public:
    explicit TempBoard(const std::string &boardConf = std::string(),
                       const std::string &boardFolder = std::string());
    ~TempBoard();
    TempBoard(const TempBoard &) = delete;
    TempBoard &operator=(const TempBoard &) = delete;

    // The board's folder.
    const std::string &dir() const { return m_dir; }
    std::string path(const std::string &relative) const { return m_dir + "/" + relative; }
    // The temporary folder around the board (the board's own without `boardFolder`).
    const std::string &root() const { return m_root.dir(); }

private:
    TempFolder m_root;
    std::string m_dir;
};

#endif
