#ifndef HARDWARE_BOARD_CYCLONEKV5SDI_H
#define HARDWARE_BOARD_CYCLONEKV5SDI_H

#include "hardware/board/cyclonehardware.h"

// The FPGA of the SDI mainboard: the FPGA interface over the control link,
// unchanged.
class CycloneKv5Sdi : public CycloneHardware
{
public:
    CycloneKv5Sdi();
    virtual ~CycloneKv5Sdi();
};

#endif
