#ifndef HARDWARE_BOARD_BOARDCONTROLLER_H
#define HARDWARE_BOARD_BOARDCONTROLLER_H

#include "hardware/board/boardcontrollerbase.h"

// The board controller of this device: the fixed board and domain set of
// the mainboard it runs on.
class BoardController : public BoardControllerBase
{
public:
    BoardController();

    // Builds the set of the mainboard, the output channels of every domain
    // (on the SDI mainboard the AES outputs carry the SDI inputs), loads the
    // boards' ADC corrections and sends the ADC gains. Once, at start-up,
    // after the FPGA object exists.
    void init() override;
    int getAesReferenceInput(int reference) override;

private:
    void initSdiSet();
    void initStandardSet();
};

// The one board controller, constructed at program load.
extern BoardController boardControllerInstance;

#endif
