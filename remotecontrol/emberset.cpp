/*
 * Puts the SET identifier octet, then the shared length and children encoding.
 */
#include "remotecontrol/emberset.h"

#include "remotecontrol/emberwriter.h"

void EmberSet::encode(EmberWriter &writer)
{
    writer.putByte(0x31);
    encodeLengthAndChildren(writer);
}
