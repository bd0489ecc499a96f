#include "hardware/hardware.h"

#include "hardware/boarddisplay.h"
#include "hardware/edt_ft5x06.h"
#include "hardware/fpgalink.h"
#include "hardware/gpio.h"
#include "hardware/i2cbus.h"
#include "hardware/mainboard.h"
#include "hardware/mainboardprobe.h"
#include "hardware/spilink.h"
#include "platform/devicefile.h"
#include "utility/functiontrace.h"

#include <cstdio>
#include <fcntl.h>

int akmHandle = -1;
edt_ft5x06 *touchController = nullptr;

namespace {

const int VramSize = 0xFF000;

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

int initHardware()
{
    FunctionTrace trace("hardware/hardware.cpp", "initHardware");
    BoardDisplay *display = BoardDisplay::instance();
    if (display)
        display->setUpGeometry();
    if (openDevices() == -1)
        return -1;
    hardwarePresent = true;
    mainboardType = MainboardProbe::probe(gpioHandle).mainboardType();
    std::printf("mainboard type: %i\n", mainboardType);
    if (display)
        display->setVramSize(VramSize);
    akmHandle = DeviceFile::open("/dev/spi_akm4113", O_RDWR);
    if (akmHandle < 0)
        std::printf("can't open device /dev/spi_akm4113\n");
    touchController = new edt_ft5x06(i2cHandle);
    if (isSdiMainboard())
        bootCyclone();
    else
        initOtherMainboard();
    return 0;
}

void closeHardware()
{
    FunctionTrace trace("hardware/hardware.cpp", "closeHardware");
    stopDevices();
    delete touchController;
    touchController = nullptr;
}
