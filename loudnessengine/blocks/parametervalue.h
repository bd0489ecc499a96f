#ifndef LOUDNESSENGINE_BLOCKS_PARAMETERVALUE_H
#define LOUDNESSENGINE_BLOCKS_PARAMETERVALUE_H

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"

#include <string>

// The first element of a handler's value, of the type the handler reads; a
// value of another type or without elements is refused with a thrown text.
inline double FirstReal(const AFData &value)
{
    if (value.type != AF_REAL || value.reals.empty())
        throw AFErrorText("The value must be a real number.");
    return value.reals[0];
}

inline const std::string &FirstText(const AFData &value)
{
    if (value.type != AF_STRING || value.strings.empty())
        throw AFErrorText("The value must be a text.");
    return value.strings[0];
}

#endif
