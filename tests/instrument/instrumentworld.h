#ifndef TESTS_INSTRUMENT_INSTRUMENTWORLD_H
#define TESTS_INSTRUMENT_INSTRUMENTWORLD_H

#include "config/globalconfighost.h"
#include "instrument/instrumentgroupqueries.h"
#include "menubase/actionhost.h"

#include <QStringList>

#include <cstdlib>
#include <memory>
#include <vector>

class OutputData;

// The group behind an opaque group pointer in these tests: what an
// instrument may ask of it. Only the world below looks inside.
struct GroupRecord
{
    bool audio = true;
    bool digital = true;
    bool stereo = true;
    bool single = false;
    bool multichannel = false;
    QStringList labels{"L", "R"};
    std::vector<int> calibrations;
    std::vector<TrackLayout *> trackLayouts;
    LoudnessType *loudnessType = nullptr;
    bool splLoudnessType = false;
    // The group's channel mode, when a test gives it one.
    ChannelMode *channelMode = nullptr;
    // The group as the processors see it, when a test sets one up.
    DspAudioGroup *dsp = nullptr;
    // The loudness outputs by position and the group-wide running flag;
    // start, stop and reset go to every instrument listed here.
    std::vector<OutputData *> loudnessOutputs;
    bool loudnessRunning = true;
    std::vector<Instrument *> instruments;
};

// Answers the instruments' group queries from GroupRecords and joins actions
// to their instrument's list, installed while it lives. Also builds the item
// lists the instrument model needs, once.
class InstrumentWorld : public InstrumentGroupQueries, public ActionHost
{
    // A standard mainboard (57.74 Hz) for the scales' fall-back steps; the
    // instruments ask nothing else of the device settings' host.
    class StandardBoard : public GlobalConfigHost
    {
    public:
        QString firmwareVersion() const override { return {}; }
        QString chipId() const override { return {}; }
        QString macAddress() const override { return {}; }
        BootEnvironment &bootEnvironment() override { std::abort(); }
        bool isStandardMainboard() const override { return true; }
        void storeAdcCorrectionValue(int, float) override {}
        bool isUsbStickPresent() const override { return false; }
        QStringList presetNames() const override { return {}; }
        void syncFileSystems() override {}
        void rebootSystem() override {}
        void exitApplication() override {}
        void runCommand(const QString &) override {}
    };

public:
    InstrumentWorld();
    ~InstrumentWorld() override;

    // A new group record; the pointers stay valid while the world lives.
    GroupRecord *addGroup();
    static InstrumentGroup *group(GroupRecord *record);
    static AudioGroup *audioGroup(GroupRecord *record);
    static const GroupRecord *record(const void *group);

    InstrumentGroup *asInstrumentGroup(AudioGroup *group) const override;
    InstrumentGroup *asInstrumentGroup(NonAudioGroup *group) const override;
    AudioGroup *asAudioGroup(InstrumentGroup *group) const override;
    DspAudioGroup *getDspAudioGroup(AudioGroup *group) const override;
    bool isDigital(const InstrumentGroup *group) const override;
    bool isStereo(const AudioGroup *group) const override;
    bool isSingle(const AudioGroup *group) const override;
    int getBarChannelCount(const AudioGroup *group) const override;
    int getChannelCount(const AudioGroup *group) const override;
    QString getUserChannelLabel(const AudioGroup *group, int channel) const override;
    QStringList getUserChannelLabels(const AudioGroup *group) const override;
    int getAnalogCalibration(const AudioGroup *group, int channel) const override;
    std::vector<TrackLayout *> getPossibleTrackLayouts(const AudioGroup *group) const override;
    LoudnessType *getLoudnessType(const AudioGroup *group) const override;
    bool isSplLoudnessType(const AudioGroup *group) const override;
    Domain *getDomain(const AudioGroup *group) const override;
    ChannelMode *getChannelMode(const AudioGroup *group) const override;
    int getDomainIndex(const AudioGroup *group, int channel) const override;
    int getPpmInputChannelIndex(const AudioGroup *group, int channel) const override;
    std::vector<Instrument *> getPresetInstruments() const override;
    std::vector<OutputData *> getLoudnessOutputData(const AudioGroup *group) const override;
    bool isLoudnessRunning(const AudioGroup *group) const override;
    void startLoudness(AudioGroup *group) const override;
    void stopLoudness(AudioGroup *group) const override;
    void resetLoudness(AudioGroup *group) const override;

    void addInstrumentAction(Instrument *owner, Action *action) override;
    void actionChanged() override;

    std::vector<Instrument *> presetInstruments;

private:
    StandardBoard m_board;
    std::vector<std::unique_ptr<GroupRecord>> m_groups;
};

#endif // TESTS_INSTRUMENT_INSTRUMENTWORLD_H
