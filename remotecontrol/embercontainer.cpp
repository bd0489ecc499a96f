/*
 * Writes a constructed element's identifier octets, then leaves length and children to
 * encodeLengthAndChildren.
 */
#include "remotecontrol/embercontainer.h"

#include "remotecontrol/emberwriter.h"

void EmberContainer::encode(EmberWriter &writer)
{
    if (tagNumber <= 30) {
        writer.putByte(tagClass | 0x20 | int(tagNumber));
    } else {
        // Tag numbers above 30 use the 0x3F escape and base-128 groups; for 200 the octets are
        // 0x3F with the class, 0x81, 0x48.
        writer.putByte((tagClass & 0xC0) | 0x3F);
        // Base 128, most significant group first, no leading empty groups.
        static const int shifts[] = {28, 21, 14, 7};
        for (int shift : shifts) {
            if (tagNumber >= (uint32_t(1) << shift))
                writer.putByte(0x80 | ((tagNumber >> shift) & 0x7F));
        }
        writer.putByte(tagNumber & 0x7F);
    }
    encodeLengthAndChildren(writer);
}

uint32_t EmberContainer::getTagNumber() const
{
    return tagNumber;
}
