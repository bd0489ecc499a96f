#ifndef REMOTECONTROL_EMBERLEAF_H
#define REMOTECONTROL_EMBERLEAF_H

#include "remotecontrol/embernode.h"

// A node that is given no children: the primitive elements.
class EmberLeaf : public EmberNode
{
};

#endif
