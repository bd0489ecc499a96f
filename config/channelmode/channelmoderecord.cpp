/*
 * Holds the static table of the eight channel modes, indexed by type, and the lists it points to:
 * vectorscope pairs, spectrum-analyser sets and stereo downmix entries. Each entry names channels
 * by logical label, which ChannelMode resolves against the record's own label list at run time.
 * Lists are referenced by pointer and count through listOf, which takes the count from the array's
 * size, so adding an entry needs no other edit. Every label in a list must appear among its mode's
 * logical labels; one that does not warns and falls to channel 0.
 */
#include "config/channelmode/channelmoderecord.h"

#include <QtGlobal>

namespace {

// N is deduced from the array type, so the count always matches the entries.
template <typename T, int N>
constexpr RecordList<T> listOf(const T (&entries)[N])
{
    return {entries, N};
}

// The empty list has null entries and count 0, so a loop over its count does nothing.
template <typename T>
constexpr RecordList<T> noList()
{
    return {nullptr, 0};
}

// Vectorscope inputs: pairs, the first channel the left input.
const CombinationRecord stereoVectorscope[] = {
    {"", {"L", "R"}},
};
const CombinationRecord mode31Vectorscope[] = {
    {"", {"L", "R"}},
    {"", {"L", "C"}},
    {"", {"C", "R"}},
};
// 5.0 and 5.1 offer the same pairs.
const CombinationRecord mode51Vectorscope[] = {
    {"", {"L", "R"}}, {"", {"LS", "RS"}}, {"", {"L", "C"}},
    {"", {"C", "R"}}, {"", {"L", "LS"}},  {"", {"R", "RS"}},
};
// The 5.1 pairs plus the three pairs among the centres LC, C and RC.
const CombinationRecord mode71Vectorscope[] = {
    {"", {"L", "R"}},  {"", {"LS", "RS"}}, {"", {"L", "C"}},
    {"", {"C", "R"}},  {"", {"L", "LS"}},  {"", {"R", "RS"}},
    {"", {"LC", "C"}}, {"", {"C", "RC"}},  {"", {"LC", "RC"}},
};
// Only the three left-right pairs: front, LS/RS and LSR/RSR.
const CombinationRecord mode71ddVectorscope[] = {
    {"", {"L", "R"}},
    {"", {"LS", "RS"}},
    {"", {"LSR", "RSR"}},
};

// Spectrum-analyser inputs: only the set of channels counts.
const CombinationRecord singleRta[] = {
    {"", {"1"}},
};
// An empty label is shown, given a group, as its user labels joined by "+"; e.g. with user labels
// "Left" and "Right" the first entry shows "Left+Right".
const CombinationRecord stereoRta[] = {
    {"", {"L", "R"}},
    {"", {"L"}},
    {"", {"R"}},
};
// 3.1 has one surround, S, so Rear is that channel alone.
const CombinationRecord mode31Rta[] = {
    {"All", {"L", "R", "C", "S"}},
    {"Front", {"L", "R", "C"}},
    {"Rear", {"S"}},
    {"", {"L", "R"}},
    {"", {"L"}},
    {"", {"R"}},
    {"", {"C"}},
    {"", {"S"}},
};
const CombinationRecord mode50Rta[] = {
    {"All", {"L", "R", "C", "LS", "RS"}},
    {"Front", {"L", "R", "C"}},
    {"Rear", {"LS", "RS"}},
    {"", {"L", "R"}},
    {"", {"L"}},
    {"", {"R"}},
    {"", {"C"}},
    {"", {"LS"}},
    {"", {"RS"}},
};
// LFE is the channel at index 3, so "All w/o LF" differs from "All" only by bit 3: the masks are
// 0b110111 (55) and 0b111111 (63).
const CombinationRecord mode51Rta[] = {
    {"All w/o LF", {"L", "R", "C", "LS", "RS"}},
    {"All", {"L", "R", "C", "LS", "RS", "LFE"}},
    {"Front", {"L", "R", "C"}},
    {"Rear", {"LS", "RS"}},
    {"", {"L", "R"}},
    {"", {"L"}},
    {"", {"R"}},
    {"", {"C"}},
    {"", {"LFE"}},
    {"", {"LS"}},
    {"", {"RS"}},
};
// The listed order only sets the order of a built label; the bitmask is the same in any order,
// e.g. Front's L, R, C, LC, RC gives bits 0, 1, 2, 6 and 7, mask 199.
const CombinationRecord mode71Rta[] = {
    {"All w/o LF", {"L", "R", "LC", "C", "RC", "LS", "RS"}},
    {"All", {"L", "R", "LC", "C", "RC", "LFE", "LS", "RS"}},
    {"Front", {"L", "R", "C", "LC", "RC"}},
    {"Rear", {"LS", "RS"}},
    {"Center", {"C", "LC", "RC"}},
    {"", {"L", "R"}},
    {"", {"L"}},
    {"", {"R"}},
    {"", {"LC"}},
    {"", {"C"}},
    {"", {"RC"}},
    {"", {"LFE"}},
    {"", {"LS"}},
    {"", {"RS"}},
};
// In 7.1 DD+, Side is LS/RS at indexes 6 and 7, and Rear is LSR/RSR at indexes 4 and 5.
const CombinationRecord mode71ddRta[] = {
    {"All w/o LF", {"L", "R", "LS", "C", "RS", "LSR", "RSR"}},
    {"All", {"L", "R", "LS", "C", "RS", "LFE", "LSR", "RSR"}},
    {"Front", {"L", "R", "C"}},
    {"Rear", {"LSR", "RSR"}},
    {"Side", {"LS", "RS"}},
    {"", {"L", "R"}},
    {"", {"L"}},
    {"", {"R"}},
    {"", {"LS"}},
    {"", {"C"}},
    {"", {"RS"}},
    {"", {"LFE"}},
    {"", {"LSR"}},
    {"", {"RSR"}},
};

// Stereo downmix matrices; the LFE is never written.
constexpr DownmixWeight unity = DownmixWeight::Unity;
constexpr DownmixWeight centre = DownmixWeight::Centre;
constexpr DownmixWeight surround = DownmixWeight::Surround;
// Each entry is a label, an output (0 left, 1 right) and a weight; 3.1's single surround S feeds
// both outputs at the surround level.
const DownmixEntry mode31Downmix[] = {
    {"L", 0, unity}, {"C", 0, centre}, {"S", 0, surround},
    {"R", 1, unity}, {"C", 1, centre}, {"S", 1, surround},
};
// 5.0 and 5.1 mix alike.
const DownmixEntry mode51Downmix[] = {
    {"L", 0, unity}, {"C", 0, centre}, {"LS", 0, surround},
    {"R", 1, unity}, {"C", 1, centre}, {"RS", 1, surround},
};
// LC and RC join their sides at the surround level, not the centre level.
const DownmixEntry mode71Downmix[] = {
    {"L", 0, unity}, {"C", 0, centre}, {"LS", 0, surround}, {"LC", 0, surround},
    {"R", 1, unity}, {"C", 1, centre}, {"RS", 1, surround}, {"RC", 1, surround},
};
// Both surround rows feed their side at the surround level; e.g. with surround level s, LSR at
// index 4 gets coefficients[8] = s.
const DownmixEntry mode71ddDownmix[] = {
    {"L", 0, unity}, {"C", 0, centre}, {"LSR", 0, surround}, {"LS", 0, surround},
    {"R", 1, unity}, {"C", 1, centre}, {"RSR", 1, surround}, {"RS", 1, surround},
};

} // namespace

// Columns: name, label, type, channel count, logical labels, layout code,
// track layouts; variable count, single, stereo, surround, multichannel,
// four-channel vectorscope, LFE, channel weighting; correlator label (the
// instrument's, which it translates);
// vectorscope and spectrum combinations, downmix entries.
const ChannelModeRecord channelModeRecords[8] = {
    {"single", "Single", 0, 1, {"1"}, 0, {nullptr},
     false, true, false, false, true, false, false, false,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     noList<CombinationRecord>(), listOf(singleRta), noList<DownmixEntry>()},
    // The spectrum list of the multichannel mode follows the group's count.
    {"multi", "Multichannel", 1, 8, {"1", "2", "3", "4", "5", "6", "7", "8"}, 0, {nullptr},
     true, false, false, false, true, false, false, false,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     noList<CombinationRecord>(), noList<CombinationRecord>(), noList<DownmixEntry>()},
    {"stereo", "Stereo", 2, 2, {"L", "R"}, 1, {nullptr},
     false, false, true, false, false, false, false, true,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Correlator"),
     listOf(stereoVectorscope), listOf(stereoRta), noList<DownmixEntry>()},
    {"3.1", "3.1", 3, 4, {"L", "R", "C", "S"}, 2, {nullptr},
     false, false, false, true, false, false, false, true,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     listOf(mode31Vectorscope), listOf(mode31Rta), listOf(mode31Downmix)},
    {"5.0", "5.0", 4, 5, {"L", "R", "C", "LS", "RS"}, 20, {nullptr},
     false, false, false, true, false, true, false, true,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     listOf(mode51Vectorscope), listOf(mode50Rta), listOf(mode51Downmix)},
    {"5.1", "5.1", 5, 6, {"L", "R", "C", "LFE", "LS", "RS"}, 4,
     {"5.1 SMPTE.TV", "5.1 SMPTE.FILM", "5.1 DTS", "5.1 WDR", "5.1 Film", nullptr},
     false, false, false, true, false, true, true, true,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     listOf(mode51Vectorscope), listOf(mode51Rta), listOf(mode51Downmix)},
    {"7.1", "7.1 Cinema", 6, 8, {"L", "R", "C", "LFE", "LS", "RS", "LC", "RC"}, 8,
     {"7.1 SMPTE", nullptr},
     false, false, false, true, false, true, true, true,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     listOf(mode71Vectorscope), listOf(mode71Rta), listOf(mode71Downmix)},
    {"7.1dd", "7.1 DD+", 7, 8, {"L", "R", "C", "LFE", "LSR", "RSR", "LS", "RS"}, 32,
     {"7.1 DD TL1", nullptr},
     false, false, false, true, false, true, true, true,
     QT_TRANSLATE_NOOP("MulticorrelatorInstrument", "Multicorrelator"),
     listOf(mode71ddVectorscope), listOf(mode71ddRta), listOf(mode71ddDownmix)},
};
