#ifndef LOUDNESSENGINE_ALGORITHM_MODETABLE_H
#define LOUDNESSENGINE_ALGORITHM_MODETABLE_H

#include <string>
#include <vector>

// One stored parameter value of a mode: the value in the framework's byte
// form (AFSocket), decoded again when the mode is applied.
struct ModeRecord
{
    std::string blockName;
    std::string parameterName;
    std::vector<unsigned char> bytes;
};

// A named, fixed set of block parameter values, applied in order.
struct ModeTable
{
    std::vector<ModeRecord> records;
};

// The one mode of the loudness algorithm, "Mode_RmsWinAndDescriptors_60Hz".
const ModeTable &RmsWinAndDescriptorsMode();

#endif
