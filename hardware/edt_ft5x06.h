#ifndef HARDWARE_EDT_FT5X06_H
#define HARDWARE_EDT_FT5X06_H

#include "hardware/deadlinetimer.h"
#include "hardware/driverexception.h"

#include <atomic>
#include <cstdint>
#include <string>

// A failed bus transfer of the touch controller.
class edt_ft5x06_Exception : public DriverException
{
public:
    edt_ft5x06_Exception(const std::string &message, int line);
};

// One decoded report of the touch controller; raw controller coordinates.
struct TouchReport
{
    int x = 0;
    int y = 0;
    int event = 0;      // point 1: 0x00 put down, 0x80 contact, 0x40 lifted, 0xF0 none
    int id = 0;         // touch id of point 1 in bits 4 to 7
    int pointCount = 0;
    int x2 = 0;
    int y2 = 0;
    int marker = 0;     // 100 double tap, 200 held for five seconds
};

enum TouchEvent {
    TouchPutDown = 0x00,
    TouchContact = 0x80,
    TouchLifted = 0x40,
    TouchNoPoint = 0xF0,
};

enum TouchMarker {
    TouchMarkerNone = 0,
    TouchMarkerDoubleTap = 100,
    TouchMarkerLongPress = 200,
};

// Set at every put-down, cleared when a long press is reported.
extern std::atomic<bool> holdArmed;

// The EDT FT5x06 multi-touch controller at I2C address 0x38: reads and checks
// its reports, marks double taps and long presses, and smooths point 1 with a
// de-spike filter. Bus failures are caught here, printed and logged.
class edt_ft5x06
{
public:
    static constexpr int ReportSize = 26;
    static constexpr int VersionSize = 22;

    edt_ft5x06();
    virtual ~edt_ft5x06() = default;

    int readTouchData(TouchReport *report);
    int readFirmwareVersion(uint8_t *buffer);
    void writeTouchRegister(uint8_t reg, uint8_t value);
    int initTouchRegisters();
    void touchTransfer(int writeLength, const uint8_t *writeData, int readLength, uint8_t *readBuffer);
    bool despikeTouchPoint(TouchReport *report);

    const char *firmwareVersion() const { return m_firmwareVersion; }
    int readCount() const { return m_readCount; }
    int errorCount() const { return m_errorCount; }

private:
    void handle(const edt_ft5x06_Exception &e) const;
    void trackTouch(int event, int *marker);
    void countContact();

    DeadlineTimer m_releaseTimer;
    DeadlineTimer m_holdTimer;
    char m_firmwareVersion[VersionSize + 1];
    std::string m_logFileName;
    uint16_t m_xHistory[4] = {0, 0, 0, 0};
    uint16_t m_yHistory[4] = {0, 0, 0, 0};
    uint8_t m_historyIndex = 0;
    int m_contactCount = 0;
    int m_readCount = 0;
    int m_errorCount = 0;
};

#endif
