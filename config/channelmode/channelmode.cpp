/*
 * Answers every query of a channel mode from the one ChannelModeRecord it was built with, and
 * derives the richer results from that record. Combinations are built from the record's label
 * lists; downmix coefficients and loudness gains are written into the caller's arrays by looking
 * each logical label up in the mode's own label list. The record is held by reference, so it must
 * outlive the mode; the subclasses pass entries of the static channelModeRecords table.
 */
#include "config/channelmode/channelmode.h"

#include "config/channelmode/channelgroup.h"
#include "config/channelmode/channelmoderecord.h"
#include "config/channelmode/loudnesstypeweightings.h"
#include "config/channelmode/tracklayoutlookup.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Q20 unity: 1.0 as 2^20 in the fixed-point coefficients and gains.
constexpr int q20Unity = 1048576;

std::vector<ChannelCombination> makeCombinations(const ChannelMode *mode,
                                                 const RecordList<CombinationRecord> &list)
{
    std::vector<ChannelCombination> combinations;
    combinations.reserve(size_t(list.count));
    for (int i = 0; i < list.count; ++i) {
        const CombinationRecord &record = list.entries[i];
        ChannelCombination combination(mode, QString::fromLatin1(record.label));
        // A record's channel list ends at a null pointer; a label the mode lacks becomes channel 0
        // with a warning.
        for (const char *const *channel = record.channels; *channel; ++channel)
            combination.addChannel(*channel);
        combinations.push_back(combination);
    }
    return combinations;
}

} // namespace

ChannelMode::ChannelMode(const ChannelModeRecord &record) : m_record(record)
{
    setName(QString::fromLatin1(record.name));
}

ChannelMode::~ChannelMode() = default;

bool ChannelMode::hasVariableChannelCount() const
{
    return m_record.variableChannelCount;
}

const char *ChannelMode::getLabel() const
{
    return m_record.label;
}

int ChannelMode::getType() const
{
    return m_record.type;
}

int ChannelMode::getChannelCount() const
{
    return m_record.channelCount;
}

const char *ChannelMode::getLogicalChannelLabel(int channel) const
{
    if (channel < 0 || channel >= getChannelCount())
        return "";
    return m_record.logicalLabels[channel];
}

bool ChannelMode::isSingle() const
{
    return m_record.single;
}

bool ChannelMode::isSurround() const
{
    return m_record.surround;
}

bool ChannelMode::isStereo() const
{
    return m_record.stereo;
}

bool ChannelMode::isMultichannel() const
{
    return m_record.multichannel;
}

std::vector<TrackLayout *> ChannelMode::getPossibleTrackLayouts() const
{
    std::vector<TrackLayout *> layouts;
    const TrackLayoutLookup *lookup = TrackLayoutLookup::instance();
    if (!lookup)
        return layouts;
    // The record's layout names end at a null pointer; each name appends whatever getByName gives
    // for it, in the listed order.
    for (const char *const *name = m_record.trackLayouts; *name; ++name)
        layouts.push_back(lookup->getByName(QString::fromLatin1(*name)));
    return layouts;
}

void ChannelMode::setupDownmix(int centre, int surround, int *coefficients) const
{
    for (int i = 0; i < m_record.downmix.count; ++i) {
        const DownmixEntry &entry = m_record.downmix.entries[i];
        // The entry's weight picks unity, the centre level or the surround level; e.g. 5.1's {"C",
        // 0, centre} writes centre to coefficients[2 * 2 + 0], coefficients[4], the centre's left
        // coefficient.
        const int weights[] = {q20Unity, centre, surround};
        const int index = getLogicalChannelIndex(QString::fromLatin1(entry.label));
        coefficients[2 * index + entry.output] = weights[int(entry.weight)];
    }
}

bool ChannelMode::isFourChannelVectorscopePossible() const
{
    return m_record.fourChannelVectorscope;
}

bool ChannelMode::isSurroundAnalyzerPossible() const
{
    return isSurround() || isStereo();
}

bool ChannelMode::hasLfe() const
{
    return m_record.lfe;
}

std::vector<ChannelCombination> ChannelMode::getVectorscopeChannelCombinations(const ChannelGroup *) const
{
    return makeCombinations(this, m_record.vectorscopeCombinations);
}

std::vector<ChannelCombination> ChannelMode::getRtaChannelCombinations(const ChannelGroup *) const
{
    return makeCombinations(this, m_record.rtaCombinations);
}

// One meter per group in every mode that does not override this.
int ChannelMode::getBarCount(const ChannelGroup *) const
{
    return 1;
}

int ChannelMode::getLayoutCode() const
{
    return m_record.layoutCode;
}

QString ChannelMode::getCorrelatorLabel() const
{
    return QString::fromLatin1(m_record.correlatorLabel);
}

bool ChannelMode::isChannelWeightingPossible() const
{
    return m_record.channelWeighting;
}

QStringList ChannelMode::getLogicalChannelLabels() const
{
    QStringList labels;
    for (int channel = 0; channel < getChannelCount(); ++channel)
        labels << QString::fromLatin1(getLogicalChannelLabel(channel));
    return labels;
}

int ChannelMode::getLogicalChannelIndex(const QString &label) const
{
    for (int channel = 0; channel < getChannelCount(); ++channel) {
        if (label == QLatin1String(getLogicalChannelLabel(channel)))
            return channel;
    }
    // Falling back to channel 0 means a mistyped label quietly addresses the first channel after
    // the warning.
    std::printf("warning: logical channel not found: %s\n", label.toLatin1().constData());
    return 0;
}

void ChannelMode::setupMonoDownmix(int *gains, const LoudnessType *type) const
{
    const LoudnessTypeWeightings *weightings = LoudnessTypeWeightings::instance();
    if (!weightings || !type)
        return;
    setupMonoDownmix(gains, weightings->getChannelWeightings(type), weightings->getDownmixOffset(type));
}

void ChannelMode::setupMonoDownmix(int *gains, const std::vector<float> &weightings, float downmixOffset) const
{
    if (int(weightings.size()) < getChannelCount()) {
        std::printf("---- ChannelMode::setupMonoDownmix warning: weightings.size(): %i\n", int(weightings.size()));
        return;
    }
    for (int channel = 0; channel < getChannelCount(); ++channel) {
        // A single-channel mode gets 0 dB, unity, whatever the weighting; otherwise e.g. a
        // weighting of -1.5 dB with an offset of -3 dB gives -4.5 dB.
        const float weighting = isSingle() ? 0.0f : weightings[size_t(channel)] + downmixOffset;
        // The channel is mapped back through its own label, so with a duplicated label the gain
        // lands on the first channel bearing it.
        const int position = getLogicalChannelIndex(QString::fromLatin1(getLogicalChannelLabel(channel)));
        gains[position] = downmixDbToGain(weighting);
    }
}

int ChannelMode::downmixDbToGain(float db)
{
    // Squaring the amplitude 10^(dB/20) gives the power ratio; e.g. -3 dB: q = -0.15, g ≈ 0.708,
    // g² ≈ 0.501, gain ≈ 525536.
    const float q = db / 20.0f;
    const float g = float(std::pow(10.0, double(q)));
    const float gain = g * g * float(q20Unity);
    // With db = -inf, pow gives 0 and the plain conversion already yields 0; only NaN needs this
    // check, as converting NaN to int is undefined.
    if (std::isnan(gain))
        return 0;
    // A weighting from a preset may be any float: above about +33 dB the gain
    // no longer fits, and converting it would be undefined.
    if (gain >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    return int(gain);
}

void ChannelMode::save(ConfigXmlNode *)
{
}

void ChannelMode::load(ConfigXmlNode *)
{
}
