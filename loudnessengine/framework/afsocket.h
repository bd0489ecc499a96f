#ifndef LOUDNESSENGINE_FRAMEWORK_AFSOCKET_H
#define LOUDNESSENGINE_FRAMEWORK_AFSOCKET_H

#include "loudnessengine/framework/afcoresocket.h"
#include "loudnessengine/framework/afdata.h"

// Byte form of whole AFData objects and of commands (a name, an argument
// count, the arguments). Reception is bounded: element counts above
// MaxReceivedElements, negative dimension sizes and nesting deeper than
// MaxReceivedDepth are protocol errors.
class AFSocket : public AFCoreSocket
{
public:
    static constexpr int32_t MaxReceivedElements = 1 << 20;
    static constexpr int MaxReceivedDepth = 32;

    void SendAFData(const AFData *data);
    void SendCmd(const AFDataVect &command);
    AFData *RecvAFData();
    void ReceiveCmd(AFDataVect &command);

private:
    AFData *recvAFData(int depth);
};

#endif
