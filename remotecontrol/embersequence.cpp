/*
 * Puts the SEQUENCE identifier octet, then the shared length and children encoding.
 */
#include "remotecontrol/embersequence.h"

#include "remotecontrol/emberwriter.h"

void EmberSequence::encode(EmberWriter &writer)
{
    writer.putByte(0x30);
    encodeLengthAndChildren(writer);
}
