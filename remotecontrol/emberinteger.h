#ifndef REMOTECONTROL_EMBERINTEGER_H
#define REMOTECONTROL_EMBERINTEGER_H

#include "remotecontrol/emberleaf.h"

// A universal INTEGER in the fewest octets (1 to 4) of two's complement.
class EmberInteger : public EmberLeaf
{
public:
    explicit EmberInteger(int32_t value) : value(value) {}

    void encode(EmberWriter &writer) override;

    int32_t value;
};

#endif
