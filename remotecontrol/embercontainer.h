#ifndef REMOTECONTROL_EMBERCONTAINER_H
#define REMOTECONTROL_EMBERCONTAINER_H

#include "remotecontrol/embernode.h"

// A constructed element of its own class and tag number, then its children.
class EmberContainer : public EmberNode
{
public:
    EmberContainer(int tagClass, uint32_t tagNumber) : EmberNode(tagClass), tagNumber(tagNumber) {}

    void encode(EmberWriter &writer) override;
    uint32_t getTagNumber() const override;

    uint32_t tagNumber;
};

#endif
