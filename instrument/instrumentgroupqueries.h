#ifndef INSTRUMENT_INSTRUMENTGROUPQUERIES_H
#define INSTRUMENT_INSTRUMENTGROUPQUERIES_H

#include "utility/installable.h"

#include <QString>
#include <QStringList>

#include <vector>

class AudioGroup;
class DspAudioGroup;
class Instrument;
class InstrumentGroup;
class LoudnessType;
class NonAudioGroup;
class OutputData;
class TrackLayout;

// What an instrument asks of the group that owns it. The groups sit above the
// instruments, so an instrument holds its group as an opaque pointer and asks
// through the implementation the group layer installs. Nothing installed: an
// instrument has no audio group, and every answer is the one for "no group".
class InstrumentGroupQueries : public Installable<InstrumentGroupQueries>
{
public:
    // The group an instrument made for an audio or a non-audio group belongs
    // to (the same object seen as its base class); null for null.
    virtual InstrumentGroup *asInstrumentGroup(AudioGroup *group) const = 0;
    virtual InstrumentGroup *asInstrumentGroup(NonAudioGroup *group) const = 0;
    // The group as an audio group, null when it is none.
    virtual AudioGroup *asAudioGroup(InstrumentGroup *group) const = 0;

    // The audio group as the processors see it; null while it is none.
    virtual DspAudioGroup *getDspAudioGroup(AudioGroup *group) const = 0;

    // The group's input domain is digital (false for a group without domain).
    virtual bool isDigital(const InstrumentGroup *group) const = 0;
    virtual bool isStereo(const AudioGroup *group) const = 0;
    // The number of channels (entries of DomainIndices).
    virtual int getChannelCount(const AudioGroup *group) const = 0;
    // The user label of a channel, "" outside the channels.
    virtual QString getUserChannelLabel(const AudioGroup *group, int channel) const = 0;
    virtual QStringList getUserChannelLabels(const AudioGroup *group) const = 0;
    // The analogue reference of a channel in tenths of a dBu.
    virtual int getAnalogCalibration(const AudioGroup *group, int channel) const = 0;
    // The track layouts the group's channel mode offers, maybe none.
    virtual std::vector<TrackLayout *> getPossibleTrackLayouts(const AudioGroup *group) const = 0;
    // The group's loudness type, maybe null.
    virtual LoudnessType *getLoudnessType(const AudioGroup *group) const = 0;
    virtual bool isSplLoudnessType(const AudioGroup *group) const = 0;
    // Every instrument of every group of the loaded preset.
    virtual std::vector<Instrument *> getPresetInstruments() const = 0;

    // The group's loudness outputs by position (momentary, short-term,
    // integrated, range, true-peak, momentary and short-term maximum), as a
    // copy; empty before the processors are set up.
    virtual std::vector<OutputData *> getLoudnessOutputData(const AudioGroup *group) const = 0;
    // The group's loudness-running flag, and the group-wide start, stop and
    // reset that every loudness instrument of the group follows.
    virtual bool isLoudnessRunning(const AudioGroup *group) const = 0;
    virtual void startLoudness(AudioGroup *group) const = 0;
    virtual void stopLoudness(AudioGroup *group) const = 0;
    virtual void resetLoudness(AudioGroup *group) const = 0;

protected:
    ~InstrumentGroupQueries() = default;
};

#endif // INSTRUMENT_INSTRUMENTGROUPQUERIES_H
