/*
 * Emulates the touch controller as an I2C chip. write() latches a one-byte command or stores a
 * checksummed register write, and the next read() answers either the version block or one touch
 * report. Each report's touch comes from nextTouch(): a script entry chosen by report number, else
 * the next line of the process-wide live input, else idle. On the frame clock the report number
 * advances only once /dev/fb0 has been panned far enough, and between frames the last state
 * repeats. The live input also carries remote-key and USB lines, which nextLiveTouch() hands to
 * the port expander and the stick when a board exists.
 */
#include "platform/simboard/simft5x06.h"

#include "platform/simboard/boardconfig.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simframebuffer.h"
#include "platform/simboard/simpca9554.h"
#include "platform/simboard/simusbstick.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <atomic>
#include <unistd.h>

namespace {

// Shared by every instance in the process. While it is -1, nextTouch() never reads live input.
std::atomic<int> liveInputFd{-1};

struct EventName
{
    const char *name;
    int code;
};

// Only the high nibble of a code reaches the report.
const EventName eventNames[] = {
    {"down", 0x00},
    {"contact", 0x80},
    {"up", 0x40},
    {"none", 0xF0},
};

// A number in decimal or 0x hexadecimal, 0 to 0xFFF.
bool parseNumber(const std::string &text, int *value)
{
    char *end = nullptr;
    // Base 0 lets strtol accept decimal, 0x hex and leading-0 octal. The end check rejects
    // trailing text.
    const long v = std::strtol(text.c_str(), &end, 0);
    // 0xFFF is the most that a report's 4 high bits plus one low byte can hold.
    if (text.empty() || *end != '\0' || v < 0 || v > 0xFFF)
        return false;
    *value = static_cast<int>(v);
    return true;
}

bool parseEvent(const std::string &text, int *code)
{
    for (const EventName &e : eventNames) {
        if (text == e.name) {
            *code = e.code;
            return true;
        }
    }
    char *end = nullptr;
    long v = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || v < 0 || v > 0xFF)
        return false;
    *code = static_cast<int>(v);
    return true;
}

} // namespace

SimFt5x06::SimFt5x06(const BoardConfig &config)
    : m_config(config),
      m_frameClock(config.value("touch.clock") == "frames")
{
    const std::string file = config.value("touch.script");
    if (!file.empty()) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        if (!in || !setScript(text.str()))
            std::fprintf(stderr, "warning: touch.script \"%s\" cannot be read\n", file.c_str());
    }
}

bool SimFt5x06::setScript(const std::string &text)
{
    std::vector<std::pair<std::pair<int, int>, Touch>> script;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string range, event, x, y;
        // Blank lines, and lines whose first field starts with '#', are skipped.
        if (!(fields >> range) || range[0] == '#')
            continue;
        int first = 0, last = 0;
        // A lone "7" scans one number and becomes the range 7-7. Text with no leading number scans
        // none, leaves first at 0 and is refused below.
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) == 1)
            last = first;
        Touch touch;
        if (first < 1 || last < first || !(fields >> event >> x >> y) || !parseEvent(event, &touch.event)
            || !parseNumber(x, &touch.x) || !parseNumber(y, &touch.y))
            return false;
        touch.points = touch.event == 0xF0 ? 0 : 1;
        // Optional fields fill points, x2 and y2 in that order. Reading stops at the first missing
        // field, so points alone is accepted.
        int *optional[3] = {&touch.points, &touch.x2, &touch.y2};
        std::string extra;
        for (int *value : optional) {
            if (!(fields >> extra))
                break;
            if (!parseNumber(extra, value))
                return false;
        }
        // Entries keep file order. nextTouch() takes the last entry that covers a number, so a
        // later line overrides an earlier overlap.
        script.push_back({{first, last}, touch});
    }
    m_script = std::move(script);
    m_reportsRead = 0;
    m_reportsGiven = 0;
    m_lastGiven = Touch();
    return true;
}

std::vector<uint8_t> SimFt5x06::report(const Touch &touch)
{
    std::vector<uint8_t> bytes(ReportSize, 0);
    // Byte 3 is the point count. The first point fills bytes 5-8 and the second fills 9-12, each
    // coordinate split into a 4-bit high part and a low byte. Example: event 0x80 with x 0x1A3
    // gives byte 5 = 0x81 and byte 6 = 0xA3.
    bytes[3] = uint8_t(touch.points);
    bytes[5] = uint8_t((touch.event & 0xF0) | ((touch.x >> 8) & 0x0F));
    bytes[6] = uint8_t(touch.x);
    bytes[7] = uint8_t((touch.y >> 8) & 0x0F);
    bytes[8] = uint8_t(touch.y);
    bytes[9] = uint8_t((touch.x2 >> 8) & 0x0F);
    bytes[10] = uint8_t(touch.x2);
    bytes[11] = uint8_t((touch.y2 >> 8) & 0x0F);
    bytes[12] = uint8_t(touch.y2);
    uint8_t sum = 0;
    // The last byte is the XOR of all the others, so XOR over the whole report is zero.
    for (int i = 0; i < ReportSize - 1; ++i)
        sum ^= bytes[i];
    bytes[ReportSize - 1] = sum;
    return bytes;
}

int SimFt5x06::write(const uint8_t *data, size_t length)
{
    if (length == 1 && (data[0] == 0xBB || data[0] == 0xF9)) {
        m_pending = data[0];
        return 0;
    }
    // A register write is accepted only when the fourth byte equals the XOR of the first three;
    // anything else NACKs.
    if (length == 4 && data[0] == 0xFC && (data[0] ^ data[1] ^ data[2]) == data[3]) {
        m_registers[data[1]] = data[2];
        return 0;
    }
    return -EIO;
}

int SimFt5x06::read(uint8_t *data, size_t length)
{
    std::vector<uint8_t> answer;
    if (m_pending == 0xBB) {
        // Byte 0 is 0x01, followed by the knob text cut to 21 bytes. The rest stays zero.
        answer.assign(VersionSize, 0);
        answer[0] = 0x01;
        const std::string text = m_config.value("touch.version", "FT5x06 simulated 1.0");
        std::memcpy(answer.data() + 1, text.data(), std::min<size_t>(text.size(), VersionSize - 1));
    } else if (m_pending == 0xF9) {
        // Counted before nextTouch() runs, so the first report read is number 1.
        ++m_reportsRead;
        answer = report(nextTouch());
        // Inverting the checksum byte lets a test check that the reader rejects bad reports.
        if (m_config.intValue("touch.fail.checksum") != 0)
            answer[ReportSize - 1] ^= 0xFF;
    } else {
        // A read with no command latched NACKs. This includes a second read after one answer,
        // because m_pending is cleared below.
        return -EIO;
    }
    m_pending = 0;
    // A shorter read truncates the answer; a longer one is padded with zeros.
    for (size_t i = 0; i < length; ++i)
        data[i] = i < answer.size() ? answer[i] : 0;
    return 0;
}

SimFt5x06::Touch SimFt5x06::nextTouch()
{
    // Report n is due only once n frames are shown and n-1 reports have been given. Example: with
    // 3 frames shown and 3 reports given, the last state repeats until a fourth pan.
    if (m_frameClock && m_reportsGiven >= shownFrames()) {
        // After up or idle the finger counts as lifted and stays idle. After down or contact it
        // stays at its point as contact.
        if (m_lastGiven.event != 0x00 && m_lastGiven.event != 0x80)
            return Touch();
        Touch held = m_lastGiven;
        held.event = 0x80;
        return held;
    }
    const int number = m_frameClock ? ++m_reportsGiven : m_reportsRead;
    Touch touch;
    bool scripted = false;
    // There is no break, so the last matching entry wins.
    for (const auto &entry : m_script) {
        if (number >= entry.first.first && number <= entry.first.second) {
            touch = entry.second;
            scripted = true;
        }
    }
    // Live input fills only the numbers the script leaves unset.
    if (!scripted && liveInputFd >= 0)
        touch = nextLiveTouch();
    m_lastGiven = touch;
    return touch;
}

int SimFt5x06::shownFrames()
{
    SimBoard *board = SimBoard::instance();
    // Without a board or /dev/fb0 this is 0, so on the frame clock no report ever becomes due.
    const SimFramebuffer *display = board ? board->deviceAs<SimFramebuffer>("/dev/fb0") : nullptr;
    return display ? display->panCount() : 0;
}

void SimFt5x06::attachLiveInput(int fd)
{
    liveInputFd = fd;
}

std::vector<SimFt5x06::Touch> SimFt5x06::parseLiveLines(const std::string &text)
{
    std::vector<Touch> touches;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string event, x, y;
        Touch touch;
        if (!(fields >> event >> x >> y) || !parseEvent(event, &touch.event) || !parseNumber(x, &touch.x)
            || !parseNumber(y, &touch.y))
            continue;
        touch.points = touch.event == 0xF0 ? 0 : 1;
        touches.push_back(touch);
    }
    return touches;
}

std::vector<std::pair<int, bool>> SimFt5x06::parseRemoteLines(const std::string &text)
{
    std::vector<std::pair<int, bool>> inputs;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, input, state;
        int number = 0;
        if (!(fields >> word >> input >> state) || word != "remote" || !parseNumber(input, &number)
            || (state != "down" && state != "up"))
            continue;
        inputs.emplace_back(number, state == "down");
    }
    return inputs;
}

SimFt5x06::Touch SimFt5x06::nextLiveTouch()
{
    char chunk[512];
    ssize_t count;
    // Drains everything available. On the non-blocking descriptor, read ends with 0 or an error
    // once the input is empty.
    while ((count = ::read(liveInputFd, chunk, sizeof(chunk))) > 0)
        m_livePending.append(chunk, size_t(count));
    // Only text up to the last newline is parsed. A partial line stays pending for the next call.
    const size_t end = m_livePending.rfind('\n');
    if (end != std::string::npos) {
        const std::string lines = m_livePending.substr(0, end + 1);
        // Remote and usb lines fail to parse as touches and are skipped here; the loops below pick
        // them out of the same text.
        for (const Touch &touch : parseLiveLines(lines))
            m_liveQueue.push_back(touch);
        SimBoard *board = SimBoard::instance();
        if (board) {
            for (const auto &input : parseRemoteLines(lines))
                SimPca9554::setRemoteInput(board->config(), input.first, input.second);
            for (bool plugged : SimUsbStick::parsePanelLines(lines))
                SimUsbStick::plug(*board, plugged);
        }
        m_livePending.erase(0, end + 1);
    }
    if (!m_liveQueue.empty()) {
        Touch touch = m_liveQueue.front();
        m_liveQueue.erase(m_liveQueue.begin());
        // Down or contact leaves the finger held; up or none releases it.
        m_liveHeld = touch.event == 0x00 || touch.event == 0x80;
        m_liveLast = touch;
        return touch;
    }
    if (!m_liveHeld)
        return Touch();
    Touch contact = m_liveLast;
    contact.event = 0x80;
    return contact;
}
