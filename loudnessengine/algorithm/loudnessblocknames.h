/*
 * Instance names of the twenty loudness blocks. The algorithm hands them to its blocks, and the
 * stored mode records name their target block with them, so renaming one constant changes both
 * sides together.
 */
#ifndef LOUDNESSENGINE_ALGORITHM_LOUDNESSBLOCKNAMES_H
#define LOUDNESSENGINE_ALGORITHM_LOUDNESSBLOCKNAMES_H

// Instance names of the loudness algorithm's blocks, shared by the
// algorithm, its mode and the radar engine.
namespace LoudnessBlockNames {

constexpr const char *InputLevels = "InputLevels";
constexpr const char *SlidingWindow = "SlidingWindow";
constexpr const char *MaxWindow = "MaxWindow";
constexpr const char *MaxHold = "MaxHold";
constexpr const char *MomentaryRelay = "MomentaryRelay";
constexpr const char *MomentaryCentreDelay = "MomentaryCentreDelay";
constexpr const char *MomentaryEndDelay = "MomentaryEndDelay";
constexpr const char *MomentaryGateNow = "MomentaryGateNow";
constexpr const char *MomentaryGateEnd = "MomentaryGateEnd";
constexpr const char *MomentaryGateAnd = "MomentaryGateAnd";
constexpr const char *IntegratedHistogram = "IntegratedHistogram";
constexpr const char *ShortTermRelay = "ShortTermRelay";
constexpr const char *ShortTermCentreDelay = "ShortTermCentreDelay";
constexpr const char *ShortTermEndDelay = "ShortTermEndDelay";
constexpr const char *ShortTermGateNow = "ShortTermGateNow";
constexpr const char *ShortTermGateEnd = "ShortTermGateEnd";
constexpr const char *ShortTermGateAnd = "ShortTermGateAnd";
constexpr const char *RangeHistogram = "RangeHistogram";
constexpr const char *DescriptorLevels = "DescriptorLevels";
// Also serves as the stream block's base name in the algorithm's identity table, unlike the other
// names.
constexpr const char *Stream = "Stream";

} // namespace LoudnessBlockNames

#endif
