/*
 * Sends whole AFData objects as a header (type, dimension count, each size) followed by the
 * elements for that type, recursing into children. Reception mirrors this order, checking every
 * header field before it allocates. A command is sent as its name text, then the argument count,
 * then each argument as an AFData. Every number travels in AFCoreSocket's 8-byte double form.
 */
#include "loudnessengine/framework/afsocket.h"

#include "loudnessengine/framework/afexception.h"

#include <memory>

namespace {

const char *const RecvOrigin = "AFData* AFSocket::RecvAFData()";

} // namespace

void AFSocket::SendAFData(const AFData *data)
{
    SendInt(data->type);
    SendUnsigned(static_cast<uint32_t>(data->dims.size()));
    for (int32_t size : data->dims)
        SendUnsigned(static_cast<uint32_t>(size));
    switch (data->type) {
    case AF_STRING:
        for (int32_t i = 0; i < data->count; ++i)
            SendString(data->strings[i]);
        break;
    case AF_REAL:
        // More than 9 reals go in one block Write. The bytes match per-element sending, and the
        // receiver picks its read path with the same threshold on the same count.
        if (data->count > 9) {
            SendRealArray(data->reals.data(), data->count);
        } else {
            for (int32_t i = 0; i < data->count; ++i)
                SendReal(data->reals[i]);
        }
        break;
    case AF_COMPLEX:
        for (int32_t i = 0; i < data->count; ++i)
            SendComplex(data->complexes[i]);
        break;
    case AF_RECURSIVE:
        for (int32_t i = 0; i < data->count; ++i) {
            // An absent child has no byte form; an empty Real stands in.
            const AFData empty;
            SendAFData(data->children[i] ? data->children[i] : &empty);
        }
        break;
    default:
        // The header has already been written when this throws.
        throw AFStringException("void AFSocket::SendAFData(const AFData*)", "Protocol Error: Illegal data type", "");
    }
}

void AFSocket::SendCmd(const AFDataVect &command)
{
    // at throws std::out_of_range for an empty command or a name object with no text; the first
    // entry must be a text-type object.
    const AFData *name = command.at(0);
    SendString(name->strings.at(0));
    // The count leaves out the name.
    SendInt(static_cast<int32_t>(command.size()) - 1);
    for (size_t i = 1; i < command.size(); ++i)
        SendAFData(command[i]);
}

AFData *AFSocket::RecvAFData()
{
    return recvAFData(0);
}

AFData *AFSocket::recvAFData(int depth)
{
    // The top level has depth 0, so the top level plus 32 nested levels are accepted, and depth 33
    // is refused.
    if (depth > MaxReceivedDepth)
        throw AFStringException(RecvOrigin, "Protocol Error: nesting too deep", "");
    const int32_t type = RecvInt();
    const int32_t nDim = RecvInt();
    if (nDim < 0)
        throw AFStringException(RecvOrigin, "Protocol Error: nDim < 0", "");
    AFDims dims;
    // Checked after each dimension in 64 bits, so a size of up to INT32_MAX times a product that
    // is still within the limit cannot overflow. For example {1024,1025} fails at 1049600. Zero
    // dimensions leave elements at 1, but the object's count is still 0.
    int64_t elements = 1;
    for (int32_t i = 0; i < nDim; ++i) {
        const int32_t size = RecvInt();
        if (size < 0)
            throw AFStringException(RecvOrigin, "Protocol Error: dimension size < 0", "");
        elements *= size;
        if (elements > MaxReceivedElements)
            throw AFStringException(RecvOrigin, "Protocol Error: too many elements", "");
        dims.push_back(size);
    }
    // The type is checked only after the dims bytes have been read.
    if (!AFData::IsKnownType(type))
        throw AFStringException(RecvOrigin, "Protocol Error: Illegal data type", "");
    // If a receive throws midway, the partly filled object is deleted, together with any children
    // already received.
    std::unique_ptr<AFData> data(new AFData(dims, type));
    switch (type) {
    case AF_STRING:
        for (int32_t i = 0; i < data->count; ++i)
            RecvString(data->strings[data->fillPos++]);
        break;
    case AF_REAL:
        if (data->count > 9) {
            RecvRealArray(data->reals.data(), data->count);
            data->fillPos = data->count;
        } else {
            for (int32_t i = 0; i < data->count; ++i)
                data->reals[data->fillPos++] = RecvReal();
        }
        break;
    case AF_COMPLEX:
        for (int32_t i = 0; i < data->count; ++i)
            data->complexes[data->fillPos++] = RecvComplex();
        break;
    case AF_RECURSIVE:
        for (int32_t i = 0; i < data->count; ++i)
            data->children[data->fillPos++] = recvAFData(depth + 1);
        break;
    }
    // Ownership passes to the caller.
    return data.release();
}

void AFSocket::ReceiveCmd(AFDataVect &command)
{
    std::string name;
    RecvString(name);
    // Objects pushed before a failure stay in command and belong to the caller, for example to be
    // freed with ClearAFDataVect.
    command.push_back(new AFData(name));
    const int32_t nArgs = RecvInt();
    if (nArgs < 0)
        throw AFStringException("void AFSocket::ReceiveCmd(AFDataVect&)", "Protocol Error: nArgs < 0", "");
    for (int32_t i = 0; i < nArgs; ++i)
        command.push_back(RecvAFData());
}
