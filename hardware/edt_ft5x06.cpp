/*
 * Drives the touch controller over I2C. The constructor reads the firmware version and, only if
 * that succeeds, writes the initial registers. readTouchData fetches a 26-byte report, rejects it
 * on an XOR checksum mismatch and decodes points 1 and 2. It then feeds the event to trackTouch,
 * which uses two deadline timers and the shared holdArmed flag to mark double taps and long
 * presses. Each position goes into a four-entry ring, and once more than three contacts are
 * counted the de-spike filter supplies the reported position. Bus failures become exceptions in
 * touchTransfer and are caught, printed and logged by the public methods.
 */
#include "hardware/edt_ft5x06.h"

#include "hardware/i2cbus.h"
#include "platform/boardinterface/i2cinterface.h"
#include "utility/functiontrace.h"

#include <cstdio>
#include <cstring>

// Global and atomic. trackTouch sets it at every put-down and clears it once a long press has been
// marked.
std::atomic<bool> holdArmed{false};

namespace {

const char *const TouchDriverSource = "hardware/edt_ft5x06.cpp";
const int ReleaseWindowMs = 300;
const int HoldTimeMs = 5000;
const int MaxContactCount = 10;

struct TouchRegister
{
    uint8_t reg;
    uint8_t value;
};

// Register and value pairs, written in this order by initTouchRegisters. The first failed write
// stops the sequence.
const TouchRegister initialRegisters[] = {{0x30, 20}, {0x00, 30}, {0x31, 0}, {0x08, 5}};

bool isLift(int event)
{
    return event == TouchLifted || event == TouchNoPoint;
}

} // namespace

edt_ft5x06_Exception::edt_ft5x06_Exception(const std::string &message, int line)
    : DriverException(message, TouchDriverSource, line)
{
}

edt_ft5x06::edt_ft5x06()
    : m_logFileName("/tmp/edt_log.txt")
{
    FunctionTrace trace("hardware/edt_ft5x06.cpp", "edt_ft5x06");
    std::memset(m_firmwareVersion, 0, sizeof(m_firmwareVersion));
    if (readFirmwareVersion(reinterpret_cast<uint8_t *>(m_firmwareVersion)) != 0) {
        std::printf("polytouch screen not found \n");
    } else {
        // The buffer is one byte longer than VersionSize, so this terminates the text. The print
        // skips byte 0 of the reply.
        m_firmwareVersion[VersionSize] = 0;
        std::printf("found polytouch screen firmwareversion : %s \n", m_firmwareVersion + 1);
        initTouchRegisters();
    }
    m_errorCount = 0;
    m_readCount = 0;
}

void edt_ft5x06::handle(const edt_ft5x06_Exception &e) const
{
    e.print();
    e.writeToLog(m_logFileName);
}

void edt_ft5x06::touchTransfer(int writeLength, const uint8_t *writeData, int readLength,
                               uint8_t *readBuffer)
{
    if (i2cTransfer(TouchControllerAddress, writeLength, writeData, readLength, readBuffer) != 0)
        throw edt_ft5x06_Exception("i2c transfer failed ", 120);
}

int edt_ft5x06::readFirmwareVersion(uint8_t *buffer)
{
    const uint8_t command = 0xBB;
    try {
        touchTransfer(1, &command, VersionSize, buffer);
    } catch (const edt_ft5x06_Exception &e) {
        handle(e);
        return -1;
    }
    return 0;
}

void edt_ft5x06::writeTouchRegister(uint8_t reg, uint8_t value)
{
    // The frame is a 0xFC lead byte, the register, the value and an XOR of those three. For
    // register 0x30 and value 20 (0x14), the last byte is 0xFC ^ 0x30 ^ 0x14 = 0xD8.
    const uint8_t data[4] = {0xFC, reg, value, uint8_t(0xFC ^ reg ^ value)};
    touchTransfer(4, data, 0, nullptr);
}

int edt_ft5x06::initTouchRegisters()
{
    FunctionTrace trace("hardware/edt_ft5x06.cpp", "initTouchRegisters");
    try {
        for (const TouchRegister &r : initialRegisters)
            writeTouchRegister(r.reg, r.value);
    } catch (const edt_ft5x06_Exception &e) {
        handle(e);
        return -1;
    }
    return 0;
}

void edt_ft5x06::countContact()
{
    // Capped at 10 however long a touch lasts; readTouchData only asks whether it exceeds 3.
    if (m_contactCount < MaxContactCount)
        ++m_contactCount;
}

// The two deadline windows after a put-down: a second put-down within 300 ms
// is a double tap; a contact still reported after 5 s is a long press.
void edt_ft5x06::trackTouch(int event, int *marker)
{
    if (event == TouchPutDown) {
        // A put-down inside the 300 ms window marks a double tap and closes the window. A third
        // quick put-down therefore opens a new window instead of marking again.
        if (m_releaseTimer.isRunning()) {
            *marker = TouchMarkerDoubleTap;
            m_releaseTimer.stop();
        } else {
            m_releaseTimer.start(ReleaseWindowMs);
        }
        m_holdTimer.stop();
        m_holdTimer.start(HoldTimeMs);
        holdArmed = true;
        countContact();
    } else if (m_holdTimer.isRunning()) {
        if (isLift(event)) {
            m_holdTimer.stop();
            m_contactCount = 0;
        } else if (event == TouchContact) {
            countContact();
        }
    } else if (event == TouchContact) {
        if (holdArmed) {
            *marker = TouchMarkerLongPress;
            holdArmed = false;
        }
        countContact();
    } else if (isLift(event)) {
        m_contactCount = 0;
    }
}

int edt_ft5x06::readTouchData(TouchReport *report)
{
    FunctionTrace trace("hardware/edt_ft5x06.cpp", "readTouchData");
    ++m_readCount;
    uint8_t buf[ReportSize];
    const uint8_t command = 0xF9;
    try {
        // The command and the report read are two separate transfers. A failure in either returns
        // -1 without touching report.
        touchTransfer(1, &command, 0, nullptr);
        touchTransfer(0, nullptr, ReportSize, buf);
    } catch (const edt_ft5x06_Exception &e) {
        handle(e);
        return -1;
    }
    uint8_t sum = 0;
    // The XOR of bytes 0 to 24 must equal byte 25. A mismatch also resets the contact count, so
    // the de-spike filter waits for four new counted contacts.
    for (int i = 0; i < ReportSize - 1; ++i)
        sum ^= buf[i];
    if (sum != buf[ReportSize - 1]) {
        ++m_errorCount;
        std::printf("%d / %d touch reads contained errors\n", m_errorCount, m_readCount);
        m_contactCount = 0;
        return -1;
    }
    // Coordinates are 12 bits: the low nibble of one byte sits above the next byte. For example,
    // buf[5] = 0x81 and buf[6] = 0x23 give event 0x80 and x = 0x123 = 291. A point count of 0xFF
    // reads as 0.
    report->pointCount = buf[3] == 0xFF ? 0 : buf[3];
    report->event = buf[5] & 0xF0;
    report->x = (buf[5] & 0x0F) << 8 | buf[6];
    report->id = buf[7] & 0xF0;
    report->y = (buf[7] & 0x0F) << 8 | buf[8];
    report->x2 = (buf[9] & 0x0F) << 8 | buf[10];
    report->y2 = (buf[11] & 0x0F) << 8 | buf[12];
    report->marker = TouchMarkerNone;
    trackTouch(report->event, &report->marker);
    m_xHistory[m_historyIndex] = uint16_t(report->x);
    m_yHistory[m_historyIndex] = uint16_t(report->y);
    // After the increment the index points at the oldest entry, which despikeTouchPoint relies on.
    m_historyIndex = uint8_t((m_historyIndex + 1) % 4);
    if (m_contactCount > 3)
        despikeTouchPoint(report);
    return 0;
}

// Called with the history index at the oldest entry h0; reports h1, the
// position of two reports before, replaced by the mean of its neighbours when
// it is a spike in x or y.
bool edt_ft5x06::despikeTouchPoint(TouchReport *report)
{
    // i0 is the oldest entry and i3 the newest.
    const int i0 = m_historyIndex, i1 = (i0 + 1) % 4, i2 = (i0 + 2) % 4, i3 = (i0 + 3) % 4;
    auto hasSpike = [&](const uint16_t *h) {
        const int d0 = int(h[i1]) - int(h[i2]);
        const int d1 = int(h[i2]) - int(h[i3]);
        const int d2 = int(h[i3]) - int(h[i0]);
        // Looks for alternating signs in three successive differences. An x history of 100, 120,
        // 100, 120 (oldest first) gives d0 = 20, d1 = -20 and d2 = 20, which is a spike, so h1
        // becomes (100 + 100) / 2 = 100.
        return (d0 < 0 && d1 > 0 && d2 < 0) || (d0 > 0 && d1 < 0 && d2 > 0);
    };
    const bool spike = hasSpike(m_xHistory) || hasSpike(m_yHistory);
    if (spike) {
        // The replacement is written back into the history, so later comparisons see the smoothed
        // value.
        m_xHistory[i1] = uint16_t((m_xHistory[i0] + m_xHistory[i2]) / 2);
        m_yHistory[i1] = uint16_t((m_yHistory[i0] + m_yHistory[i2]) / 2);
    }
    report->x = m_xHistory[i1];
    report->y = m_yHistory[i1];
    return spike;
}
