#ifndef HARDWARE_MAINBOARDPROBE_H
#define HARDWARE_MAINBOARDPROBE_H

// The three GPIO pins (92, 93, 94) that tell which mainboard the unit has.
// The hardware start-up of `instruments` and the `boardprobe` tool read them
// the same way, through this probe. Qt-free: the tool links it alone.

// The values the GPIO driver returned for the three variant pins, each the
// whole 32-bit word of the read request (0 or 1 expected).
struct MainboardVariantPins
{
    int level92 = 0;
    int level93 = 0;
    int level94 = 0;

    // Pin 94 in bit 2, pin 93 in bit 1, pin 92 in bit 0, words unmasked:
    // 7 is the standard mainboard ("KV5"), 0 the SDI mainboard ("KV5-3G").
    int word() const { return level94 << 2 | level93 << 1 | level92; }
    // The start-up's mainboard type: (92 + 2 x 93 + 4 x 94) XOR 7, so 0 is
    // the standard mainboard and 7 the SDI mainboard.
    int mainboardType() const { return (level92 + 2 * level93 + 4 * level94) ^ 7; }
};

class MainboardProbe
{
public:
    // On the open GPIO device `gpioFd` (a DeviceFile descriptor): makes pins
    // 92, 93 and 94 inputs (request 1002 {pin, 1}, issued twice per pin, in
    // that order), waits 500 microseconds and reads 92, 93 and 94. Request
    // results are not examined; a failed read leaves that level 0.
    static MainboardVariantPins probe(int gpioFd);

    // Request 1001 {pin, 0}: the value word the driver returns (0 when the
    // request fails).
    static int readPin(int gpioFd, int pin);
    // Request 1002 {pin, value}: the request's result.
    static int setDirection(int gpioFd, int pin, int value);
};

#endif
