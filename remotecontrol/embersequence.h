#ifndef REMOTECONTROL_EMBERSEQUENCE_H
#define REMOTECONTROL_EMBERSEQUENCE_H

#include "remotecontrol/embernode.h"

// A universal SEQUENCE (identifier 0x30), then its children.
class EmberSequence : public EmberNode
{
public:
    void encode(EmberWriter &writer) override;
};

#endif
