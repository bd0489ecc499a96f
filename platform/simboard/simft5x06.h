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
// Reports are numbered from 1 in the order they are read. A touch script
// (the file named by touch.script, or setScript) gives the reports by number,
// one line each: "<first>[-<last>] <event> <x> <y> [<points> [<x2> <y2>]]",
// event down, contact, up, none or a number; every other report is idle
// (no point, event 0xF0), or, with a live input attached (the simulated
// panel's window), follows it: the input's lines "down x y", "contact x y"
// and "up x y" become one report each, in order, and while nothing new has
// come a held finger reports contact at its last point. The same input's
// lines "remote n down" and "remote n up" (the panel's remote-input keys)
// make remote input n of the port expander active or idle
// (SimPca9554::setRemoteInput).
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
    // The next live report: a queued one, else contact while held, else idle.
    Touch nextLiveTouch();

    const BoardConfig &m_config;
    std::vector<Touch> m_liveQueue;
    std::string m_livePending;
    Touch m_liveLast;
    bool m_liveHeld = false;
    int m_pending = 0;
    int m_reportsRead = 0;
    std::map<int, int> m_registers;
    std::vector<std::pair<std::pair<int, int>, Touch>> m_script;
};

#endif
