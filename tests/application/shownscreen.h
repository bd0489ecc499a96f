#ifndef TESTS_APPLICATION_SHOWNSCREEN_H
#define TESTS_APPLICATION_SHOWNSCREEN_H

#include "support/eventually.h"
#include "support/programrun.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

// What the simulated board of a running meter shows, read as a person reads
// it: the page through scripts/screenshot.sh, the count of shown pages in
// the board's fb0.shown.

// The board's record of the page shown (its fb0.shown): the page's number
// in the frame buffer, the panel's size and the frames shown until it (the
// display's pans); a page of -1 while there is none.
struct ShownPageRecord
{
    int page = -1;
    int width = 0;
    int height = 0;
    int pans = -1;
};

inline ShownPageRecord shownPageRecord(const std::string &board)
{
    std::ifstream in(board + "/fb0.shown");
    ShownPageRecord shown;
    if (!(in >> shown.page >> shown.width >> shown.height >> shown.pans))
        return ShownPageRecord();
    return shown;
}

// The page shown now, written to `file` and read back upright. Started as
// any other program of a test (never through std::system, which ignores a
// Ctrl-C in the test program while the script runs).
inline QImage shownScreen(const std::string &board, const std::string &file)
{
    const ProgramResult written = runProgram(TEST_SOURCE_DIR "/scripts/screenshot.sh", {board, file});
    EXPECT_EQ(written.status, 0) << written.err;
    return QImage(QString::fromStdString(file));
}

// Until the program has shown `frames` more frames, each on another page
// than the one before (looked at more often than frames come, so that a
// count is missed only while this process stands, which makes the wait
// longer, never shorter), or until `done` (when given) holds; false after
// the program-state wait.
inline bool waitForShownFrames(const std::string &board, int frames, const std::function<bool()> &done = {})
{
    int page = -1;
    int seen = -1;
    return eventually(
        [&] {
            if (done && done())
                return true;
            std::ifstream in(board + "/fb0.shown");
            int shown = -1;
            in >> shown;
            if (shown != page) {
                page = shown;
                ++seen;
            }
            return seen >= frames;
        },
        qint64(programStateSeconds * 1000), 5);
}

#endif
