#ifndef HARDWARE_HARDWARE_H
#define HARDWARE_HARDWARE_H

#include "hardware/boarddevice.h"

#include <memory>

class edt_ft5x06;

// Board start-up: the devices it opens and the objects it creates that no
// driver of its own holds, the AES3 receivers' device and the touch
// controller.
class Hardware
{
public:
    static Hardware &instance();

    // See initHardware and closeHardware.
    int init();
    void close();

    // /dev/spi_akm4113; its handle is -1 when it could not be opened.
    BoardDevice &receiverDevice() { return m_receiverDevice; }
    // nullptr before the start-up and after closeHardware.
    edt_ft5x06 *touchController() const { return m_touchController.get(); }
    void setTouchController(std::unique_ptr<edt_ft5x06> controller);

private:
    Hardware();
    ~Hardware();

    BoardDevice m_receiverDevice;
    std::unique_ptr<edt_ft5x06> m_touchController;
};

// Screen geometry (through the installed BoardDisplay), devices, mainboard
// variant, the screen's frame-buffer memory, AES3 receiver device, touch
// controller, then the FPGA image (SDI mainboard) or the fixed outputs.
// 0, or -1 when a board device cannot be opened.
int initHardware();
// Stops the devices and deletes the touch controller.
void closeHardware();

#endif
