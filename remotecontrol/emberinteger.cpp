#include "remotecontrol/emberinteger.h"

#include "remotecontrol/emberwriter.h"

void EmberInteger::encode(EmberWriter &writer)
{
    // An octet may go while the nine top bits of the shorter form would all
    // be equal to the sign.
    const uint32_t bits = uint32_t(value);
    int octets = 4;
    while (octets > 1) {
        const uint32_t topNine = (bits >> (octets * 8 - 9)) & 0x1FF;
        if (topNine != (value < 0 ? 0x1FFu : 0u))
            break;
        --octets;
    }
    writer.putByte(0x02);
    writer.putByte(octets);
    for (int i = octets - 1; i >= 0; --i)
        writer.putByte((bits >> (i * 8)) & 0xFF);
}
