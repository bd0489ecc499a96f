#ifndef CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUPANSWERS_H
#define CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUPANSWERS_H

#include "instrument/instrumentgroupqueries.h"

// What an instrument asks of the group that owns it, answered by the groups.
// Start-up installs the one object.
class InstrumentGroupAnswers : public InstrumentGroupQueries
{
public:
    InstrumentGroup *asInstrumentGroup(AudioGroup *group) const override;
    InstrumentGroup *asInstrumentGroup(NonAudioGroup *group) const override;
    AudioGroup *asAudioGroup(InstrumentGroup *group) const override;
    // The group when its class answers the processors' questions.
    DspAudioGroup *getDspAudioGroup(AudioGroup *group) const override;
    bool isDigital(const InstrumentGroup *group) const override;
    bool isStereo(const AudioGroup *group) const override;
    int getChannelCount(const AudioGroup *group) const override;
    QString getUserChannelLabel(const AudioGroup *group, int channel) const override;
    QStringList getUserChannelLabels(const AudioGroup *group) const override;
    int getAnalogCalibration(const AudioGroup *group, int channel) const override;
    std::vector<TrackLayout *> getPossibleTrackLayouts(const AudioGroup *group) const override;
    LoudnessType *getLoudnessType(const AudioGroup *group) const override;
    bool isSplLoudnessType(const AudioGroup *group) const override;
    // The instruments of the groups of the installed preset manager; none
    // without one.
    std::vector<Instrument *> getPresetInstruments() const override;
    std::vector<OutputData *> getLoudnessOutputData(const AudioGroup *group) const override;
    bool isLoudnessRunning(const AudioGroup *group) const override;
    void startLoudness(AudioGroup *group) const override;
    void stopLoudness(AudioGroup *group) const override;
    void resetLoudness(AudioGroup *group) const override;
};

extern InstrumentGroupAnswers instrumentGroupAnswers;

#endif // CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUPANSWERS_H
