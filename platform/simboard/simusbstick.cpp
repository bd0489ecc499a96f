/*
 * Plugs and pulls the simulated stick by making the mount point a relative directory symlink to
 * the knob's folder, and by rewriting the board's proc/mounts to add or drop the automounter's
 * line. applyKnob acts on usb.plugged only when the configuration sets it. parsePanelLines turns
 * the panel's key lines into plug and pull states.
 */
#include "platform/simboard/simusbstick.h"

#include "platform/simboard/simboard.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

const char *const SimUsbStick::mountPoint = "/usb/a1";

namespace {

// The line the automounter adds for the stick's first partition.
std::string mountLine()
{
    return std::string("/dev/sda1 ") + SimUsbStick::mountPoint + " vfat rw,relatime 0 0";
}

// The board's /proc/mounts with the stick's line or without it. It is
// replaced whole, so that the program never reads half a file.
void writeMounts(const SimBoard &board, bool withStick)
{
    const std::string file = board.makeDir("proc") + "/mounts";
    std::ifstream in(file);
    std::ostringstream text;
    std::string line;
    // Every copy of the stick's line is dropped, so repeated plugs leave exactly one line; a
    // missing file yields only the stick's line, if any.
    while (std::getline(in, line)) {
        if (line != mountLine())
            text << line << '\n';
    }
    if (withStick)
        text << mountLine() << '\n';
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
    }
    std::error_code error;
    // The temporary file is renamed over the old one, so readers see the old file or the new one;
    // any error is ignored.
    fs::rename(temporary, file, error);
}

} // namespace

bool SimUsbStick::plug(const SimBoard &board, bool plugged)
{
    const fs::path point = board.dir() + mountPoint;
    std::error_code error;
    // Pulling succeeds even when nothing was plugged, and only a symlink is removed, so a real
    // folder at the mount point stays.
    if (!plugged) {
        writeMounts(board, false);
        if (fs::is_symlink(point, error))
            fs::remove(point, error);
        return true;
    }
    const std::string stick = board.config().value("usb.stick");
    // A value that is empty or made only of slashes is rejected.
    if (stick.find_first_not_of('/') == std::string::npos) {
        std::fprintf(stderr, "simboard: the USB stick is not plugged, the knob usb.stick names no folder\n");
        return false;
    }
    const fs::path folder = board.makeDir(stick);
    board.makeDir(fs::path(mountPoint).parent_path().string());
    // Only an old link or an empty folder is cleared; anything else stays and makes the next check
    // fail.
    if (fs::is_symlink(point, error) || (fs::is_directory(point, error) && fs::is_empty(point, error)))
        fs::remove(point, error);
    if (fs::exists(fs::symlink_status(point, error))) {
        std::fprintf(stderr, "simboard: the USB stick is not plugged, %s is taken\n", point.c_str());
        return false;
    }
    // Relative, so that it stays inside the board wherever the board lies.
    fs::create_directory_symlink(fs::relative(folder, point.parent_path(), error), point, error);
    writeMounts(board, true);
    return true;
}

void SimUsbStick::applyKnob(const SimBoard &board)
{
    if (board.config().contains("usb.plugged"))
        plug(board, board.config().intValue("usb.plugged") != 0);
}

std::vector<bool> SimUsbStick::parsePanelLines(const std::string &text)
{
    std::vector<bool> states;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, action, rest;
        // A line must have exactly two words, the first "usb": "usb plug now" is skipped.
        if (!(fields >> word >> action) || word != "usb" || (fields >> rest))
            continue;
        if (action == "plug" || action == "pull")
            states.push_back(action == "plug");
    }
    return states;
}
