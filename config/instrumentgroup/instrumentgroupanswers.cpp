/*
 * Answers the instrument layer's group questions by forwarding each call to the group it is given,
 * or by reading that group's fields directly. The conversions between group classes work in
 * different ways. Upcasts are plain pointer conversions, so null stays null. asAudioGroup checks
 * isAudioGroup before a static cast, and getDspAudioGroup uses a dynamic cast. Only asAudioGroup
 * and isDigital accept a null group; the other calls expect one.
 */
#include "config/instrumentgroup/instrumentgroupanswers.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "dsp/dspaudiogroup.h"

// The single object that start-up installs as the answerer of InstrumentGroupQueries.
InstrumentGroupAnswers instrumentGroupAnswers;

InstrumentGroup *InstrumentGroupAnswers::asInstrumentGroup(AudioGroup *group) const
{
    return group;
}

InstrumentGroup *InstrumentGroupAnswers::asInstrumentGroup(NonAudioGroup *group) const
{
    return group;
}

AudioGroup *InstrumentGroupAnswers::asAudioGroup(InstrumentGroup *group) const
{
    // The static cast is taken only when the group reports itself as audio, so no runtime type
    // check is made here.
    return group && group->isAudioGroup() ? static_cast<AudioGroup *>(group) : nullptr;
}

DspAudioGroup *InstrumentGroupAnswers::getDspAudioGroup(AudioGroup *group) const
{
    // Null when the group is null or its dynamic type is not a DspAudioGroup.
    return dynamic_cast<DspAudioGroup *>(group);
}

bool InstrumentGroupAnswers::isDigital(const InstrumentGroup *group) const
{
    return group && group->isDigital();
}

bool InstrumentGroupAnswers::isStereo(const AudioGroup *group) const
{
    return group->isStereo();
}

int InstrumentGroupAnswers::getChannelCount(const AudioGroup *group) const
{
    return group->getChannelCount();
}

QString InstrumentGroupAnswers::getUserChannelLabel(const AudioGroup *group, int channel) const
{
    return group->getUserChannelLabel(channel);
}

QStringList InstrumentGroupAnswers::getUserChannelLabels(const AudioGroup *group) const
{
    return group->UserChannelLabels;
}

int InstrumentGroupAnswers::getAnalogCalibration(const AudioGroup *group, int channel) const
{
    return group->getAnalogCalibration(channel);
}

std::vector<TrackLayout *> InstrumentGroupAnswers::getPossibleTrackLayouts(const AudioGroup *group) const
{
    return group->getPossibleTrackLayouts();
}

LoudnessType *InstrumentGroupAnswers::getLoudnessType(const AudioGroup *group) const
{
    return group->getLoudnessType();
}

bool InstrumentGroupAnswers::isSplLoudnessType(const AudioGroup *group) const
{
    return group->isSplLoudnessType();
}

std::vector<Instrument *> InstrumentGroupAnswers::getPresetInstruments() const
{
    std::vector<Instrument *> instruments;
    // Instruments of all groups in preset order, each group's instruments in its own list order;
    // preset groups that are not InstrumentGroups add none.
    for (PresetGroup *presetGroup : configManager.instrumentGroups()) {
        const auto *group = dynamic_cast<const InstrumentGroup *>(presetGroup);
        if (group)
            instruments.insert(instruments.end(), group->getInstruments().begin(),
                               group->getInstruments().end());
    }
    return instruments;
}

std::vector<OutputData *> InstrumentGroupAnswers::getLoudnessOutputData(const AudioGroup *group) const
{
    // The vector holds the same OutputData pointers in the same order; the outputs themselves are
    // not copied.
    const QList<OutputData *> &outputs = group->m_loudnessOutputData;
    return std::vector<OutputData *>(outputs.begin(), outputs.end());
}

bool InstrumentGroupAnswers::isLoudnessRunning(const AudioGroup *group) const
{
    return group->m_loudnessRunning;
}

void InstrumentGroupAnswers::startLoudness(AudioGroup *group) const
{
    group->startLoudness();
}

void InstrumentGroupAnswers::stopLoudness(AudioGroup *group) const
{
    group->stopLoudness();
}

void InstrumentGroupAnswers::resetLoudness(AudioGroup *group) const
{
    group->resetLoudness();
}
