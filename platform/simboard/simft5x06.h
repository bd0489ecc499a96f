#ifndef PLATFORM_SIMBOARD_SIMFT5X06_H
#define PLATFORM_SIMBOARD_SIMFT5X06_H

#include "platform/simboard/simi2cslave.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BoardConfig;

// The FT5x06 touch controller. Written 0xBB: the next read answers the
// 22-byte version (a non-text byte, then the knob touch.version). Written
// 0xF9: the next read answers one 26-byte touch report, byte 25 the XOR of
// bytes 0 to 24. Written {0xFC, register, value, XOR}: a register write.
//
// Reports are numbered from 1 in the order they are read. With
// touch.clock=frames they are numbered by the frames the program has shown
// instead (the pans of /dev/fb0): report n comes with the first read once n
// frames are shown and report n - 1 has come, so that none is skipped
// however late the reads, and a read before it is due repeats the finger's
// state (contact at its point while held, else idle). A touch script
// (the file named by touch.script, or setScript) gives the reports by number,
// one line each: "<first>[-<last>] <event> <x> <y> [<points> [<x2> <y2>]]",
// event down, contact, up, none or a number; every other report is idle
// (no point, event 0xF0), or, with a live input attached (the simulated
// panel's window), follows it: the input's lines "down x y", "contact x y"
// and "up x y" become one report each, in order, and while nothing new has
// come a held finger reports contact at its last point. The same input's
// lines "remote n down" and "remote n up" (the panel's remote-input keys)
// make remote input n of the port expander active or idle
// (SimPca9554::setRemoteInput), its lines "usb plug" and "usb pull" (the
// panel's stick key) plug and pull the board's USB stick (SimUsbStick).
class SimFt5x06 : public SimI2cSlave
{
public:
    static constexpr int ReportSize = 26;
    static constexpr int VersionSize = 22;

    struct Touch
    {
        int event = 0xF0;
        int x = 0;
        int y = 0;
        int points = 0;
        int x2 = 0;
        int y2 = 0;
    };

    explicit SimFt5x06(const BoardConfig &config);

    int write(const uint8_t *data, size_t length) override;
    int read(uint8_t *data, size_t length) override;

    // Replaces the script and numbers the next report 1; false (and no
    // change) when a line cannot be read.
    bool setScript(const std::string &text);
    // Numbers the reports by the frames shown (touch.clock=frames).
    void setFrameClock(bool frames) { m_frameClock = frames; }
    int reportsRead() const { return m_reportsRead; }
    const std::map<int, int> &registers() const { return m_registers; }

    static std::vector<uint8_t> report(const Touch &touch);

    // A descriptor (non-blocking) that the simulated panel writes its touch
    // lines to; -1 detaches it. Process-wide: the panel serves the board.
    static void attachLiveInput(int fd);

    // The reports of whole live lines; lines that cannot be read are skipped.
    static std::vector<Touch> parseLiveLines(const std::string &text);
    // The remote-input lines among whole live lines, as {input, active}.
    static std::vector<std::pair<int, bool>> parseRemoteLines(const std::string &text);

private:
    // The touch of the next report: the script's, the live input's, or,
    // on the frame clock before the next report is due, the last one held.
    Touch nextTouch();
    // The next live report: a queued one, else contact while held, else idle.
    Touch nextLiveTouch();
    static int shownFrames();

    const BoardConfig &m_config;
    std::vector<Touch> m_liveQueue;
    std::string m_livePending;
    Touch m_liveLast;
    bool m_liveHeld = false;
    int m_pending = 0;
    int m_reportsRead = 0;
    bool m_frameClock = false;
    int m_reportsGiven = 0;
    Touch m_lastGiven;
    std::map<int, int> m_registers;
    std::vector<std::pair<std::pair<int, int>, Touch>> m_script;
};

#endif
