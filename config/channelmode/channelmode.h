#ifndef CONFIG_CHANNELMODE_CHANNELMODE_H
#define CONFIG_CHANNELMODE_CHANNELMODE_H

#include "config/channelmode/channelcombination.h"
#include "datamodel/namedobject.h"

#include <QStringList>

#include <vector>

class ChannelGroup;
class ConfigXmlNode;
class LoudnessType;
class TrackLayout;
struct ChannelModeRecord;

// The channel layout of an audio group: channel count, logical channel
// labels, what the layout offers (instruments, track layouts, channel
// combinations) and how its channels are weighted and mixed down. There is
// one shared, never-changing object per layout; groups point at it and
// presets store its Name. The answers of every mode are one record of
// channelModeRecords; the eight subclasses choose theirs.
class ChannelMode : public NamedObject
{
public:
    ~ChannelMode() override;

    virtual bool hasVariableChannelCount() const;
    // The display label, untranslated.
    virtual const char *getLabel() const;
    // 0 to 7, the position in the preset manager's registry.
    virtual int getType() const;
    // The number of channels of the layout; the maximum, 8, for the
    // multichannel mode whatever a group's own count.
    virtual int getChannelCount() const;
    // The empty text outside 0 to getChannelCount() - 1.
    virtual const char *getLogicalChannelLabel(int channel) const;
    virtual bool isSingle() const;
    virtual bool isSurround() const;
    virtual bool isStereo() const;
    virtual bool isMultichannel() const;
    // The offered layouts in order, looked up through the installed
    // TrackLayoutLookup (none without it).
    virtual std::vector<TrackLayout *> getPossibleTrackLayouts() const;
    // Writes the listed entries of a stereo downmix matrix of two Q20
    // coefficients per logical channel (left at 2 * index, right at
    // 2 * index + 1); the array holds 2 * getChannelCount() entries and the
    // entries not listed keep their values.
    virtual void setupDownmix(int centre, int surround, int *coefficients) const;
    virtual bool isFourChannelVectorscopePossible() const;
    virtual bool isSurroundAnalyzerPossible() const;
    virtual bool hasLfe() const;
    virtual std::vector<ChannelCombination> getVectorscopeChannelCombinations(const ChannelGroup *group) const;
    virtual std::vector<ChannelCombination> getRtaChannelCombinations(const ChannelGroup *group) const;
    // The number of separately metered units of the group.
    virtual int getBarCount(const ChannelGroup *group) const;
    // The channel-layout code of the multicorrelator processor.
    virtual int getLayoutCode() const;
    virtual QString getCorrelatorLabel() const;
    virtual bool isChannelWeightingPossible() const;

    QStringList getLogicalChannelLabels() const;
    // The first channel whose logical label equals label exactly; warns and
    // gives 0 when none does.
    int getLogicalChannelIndex(const QString &label) const;
    // Fills the per-channel loudness gains (Q20 power gains, at least
    // getChannelCount() entries) from the loudness type's channel weightings
    // and downmix offset, read through the installed LoudnessTypeWeightings;
    // nothing is written without it or without a type.
    void setupMonoDownmix(int *gains, const LoudnessType *type) const;
    // The same from the weightings and offset themselves. Fewer weightings
    // than channels warn and write nothing.
    void setupMonoDownmix(int *gains, const std::vector<float> &weightings, float downmixOffset) const;
    // 10^(dB / 10) as Q20 (unity 1048576), in the single-precision steps the
    // processors were tuned with; minus infinity and NaN give 0, a gain
    // beyond the int range the largest int.
    static int downmixDbToGain(float db);

    // What DataAttribute<ChannelMode> stores: a mode has no settings of its
    // own (a group stores the mode's Name itself), so nothing is written or
    // read.
    void save(ConfigXmlNode *node);
    void load(ConfigXmlNode *node);

protected:
    explicit ChannelMode(const ChannelModeRecord &record);

private:
    const ChannelModeRecord &m_record;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODE_H
