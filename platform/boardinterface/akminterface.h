#ifndef PLATFORM_BOARDINTERFACE_AKMINTERFACE_H
#define PLATFORM_BOARDINTERFACE_AKMINTERFACE_H

#include "platform/boardinterface/recordlayout.h"

#include <cstddef>
#include <cstdint>

// /dev/spi_akm4113, the SPI link to the three AK4113 digital audio
// receivers: its one request and record, the one definition the receiver
// driver and the simulated receivers use. A transfer is two bytes to the
// receiver of the chip select: {register | AkmWriteFlag, value} writes,
// {register, 0} reads the register into the second received byte.

const unsigned long AkmTransferRequest = 1101;
const int AkmReceivers = 3; // chip selects 0 to 2
const uint8_t AkmWriteFlag = 0x20;
const uint8_t AkmRegisterMask = 0x1F;

struct AkmTransfer
{
    int length; // bytes of transmit and of receive
    const uint8_t *transmit;
    uint8_t *receive;
    int chipSelect;
};

static_assert(offsetof(AkmTransfer, transmit) == alignedRecordOffset(4, PointerAlignment)
                  && offsetof(AkmTransfer, receive)
                         == offsetof(AkmTransfer, transmit) + sizeof(void *)
                  && offsetof(AkmTransfer, chipSelect)
                         == offsetof(AkmTransfer, receive) + sizeof(void *)
                  && sizeof(AkmTransfer)
                         == alignedRecordOffset(offsetof(AkmTransfer, chipSelect) + 4,
                                                PointerAlignment),
              "AkmTransfer: length, transmit, receive, chipSelect");

#endif
