#ifndef REMOTECONTROL_EMBERSET_H
#define REMOTECONTROL_EMBERSET_H

#include "remotecontrol/embernode.h"

// A universal SET (identifier 0x31), then its children.
class EmberSet : public EmberNode
{
public:
    void encode(EmberWriter &writer) override;
};

#endif
