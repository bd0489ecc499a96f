#ifndef CONFIG_CHANNELMODE_CHANNELMODERECORD_H
#define CONFIG_CHANNELMODE_CHANNELMODERECORD_H

// The constant answers of the eight channel modes, one record a mode in type
// order. The mode classes only choose their record.

// One channel combination offered by a mode: its fixed label (empty: built
// from the user channel labels) and its logical channels, null-terminated.
struct CombinationRecord
{
    const char *label;
    const char *channels[9];
};

// Which coefficient a downmix entry gets.
enum class DownmixWeight { Unity, Centre, Surround };

// One written entry of the stereo downmix matrix: the logical channel, the
// output (0 left, 1 right) and its weight.
struct DownmixEntry
{
    const char *label;
    int output;
    DownmixWeight weight;
};

template <typename T>
struct RecordList
{
    const T *entries;
    int count;
};

struct ChannelModeRecord
{
    const char *name;
    const char *label;
    int type;
    int channelCount;
    const char *logicalLabels[8];
    int layoutCode;
    // Names of the track layouts offered, null-terminated.
    const char *trackLayouts[6];
    bool variableChannelCount;
    bool single;
    bool stereo;
    bool surround;
    bool multichannel;
    bool fourChannelVectorscope;
    bool lfe;
    bool channelWeighting;
    const char *correlatorLabel;
    RecordList<CombinationRecord> vectorscopeCombinations;
    RecordList<CombinationRecord> rtaCombinations;
    RecordList<DownmixEntry> downmix;
};

// Indexed by the type number 0 to 7.
extern const ChannelModeRecord channelModeRecords[8];

#endif // CONFIG_CHANNELMODE_CHANNELMODERECORD_H
