/*
 * Brings the board up once, in a fixed order: the screen geometry, then openDevices, which opens
 * the GPIO device that the mainboard probe then reads. After that the receiver device is opened,
 * the touch controller is created, and the board is set up by variant. initHardware and
 * closeHardware only forward to the one Hardware object.
 */
#include "hardware/hardware.h"

#include "hardware/boarddisplay.h"
#include "hardware/edt_ft5x06.h"
#include "hardware/fpgalink.h"
#include "hardware/gpio.h"
#include "hardware/i2cbus.h"
#include "hardware/mainboard.h"
#include "hardware/mainboardprobe.h"
#include "hardware/spilink.h"
#include "utility/functiontrace.h"

#include <cstdio>

namespace {

const int VramSize = 0xFF000;

// Replaces the AES3 status bits from mainboard.cpp with this board's bit positions, turns both
// digital transmitters off, sets the output-select pins to mode 3 and clears the gain.
void initOtherMainboard()
{
    AesStatusLock = 0x10;
    AesStatusParityOk = 0x01;
    AesStatusInvalid = 0x08;
    setSpdifTxGpio(false);
    setAesTxGpio(false);
    setOutputSelectGpios(3);
    clearGain();
}

} // namespace

Hardware::Hardware()
    : m_receiverDevice("/dev/spi_akm4113")
{
}

Hardware::~Hardware() = default;

// Never destroyed: the hardware update thread may still poll the touch
// controller while the process ends.
Hardware &Hardware::instance()
{
    static Hardware *hardware = new Hardware;
    return *hardware;
}

void Hardware::setTouchController(std::unique_ptr<edt_ft5x06> controller)
{
    m_touchController = std::move(controller);
}

int Hardware::init()
{
    FunctionTrace trace("hardware/hardware.cpp", "initHardware");
    BoardDisplay *display = BoardDisplay::instance();
    if (display)
        display->setUpGeometry();
    // Must come before the probe, which reads the GPIO handle that this call opens.
    if (openDevices() == -1)
        return -1;
    hardwarePresent = true;
    // mainboardType() inverts the three levels: levels 1, 1, 1 give (1 + 2 + 4) XOR 7 = 0, and
    // all-zero levels give 7.
    mainboardType = MainboardProbe::probe(Gpio::instance().handle()).mainboardType();
    std::printf("mainboard type: %i\n", mainboardType);
    if (display)
        display->setVramSize(VramSize);
    // A failed open is only printed; start-up goes on and still returns 0.
    if (!m_receiverDevice.open())
        std::printf("can't open device /dev/spi_akm4113\n");
    // Replaces any controller that setTouchController installed earlier.
    m_touchController.reset(new edt_ft5x06());
    if (isSdiMainboard())
        bootCyclone();
    else
        initOtherMainboard();
    return 0;
}

void Hardware::close()
{
    FunctionTrace trace("hardware/hardware.cpp", "closeHardware");
    stopDevices();
    m_touchController.reset();
}

int initHardware()
{
    return Hardware::instance().init();
}

void closeHardware()
{
    Hardware::instance().close();
}
