#ifndef TESTS_CONFIG_INSTRUMENTGROUP_GROUPWORLD_H
#define TESTS_CONFIG_INSTRUMENTGROUP_GROUPWORLD_H

#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/groupdomains.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/instrumentgroup/grouploudnesstypes.h"
#include "config/instrumentgroup/grouppresetmanager.h"
#include "config/instrumentgroup/groupsignalprocessors.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

class AudioGroup;

// The records that stand behind the opaque instrument, loudness-type and
// domain pointers a group holds in these tests. A group never looks inside
// them; only the world below does.
struct InstrumentRecord
{
    QString className;
    QString setting;
    InstrumentGroup *parent = nullptr;
    bool visible = true;
    bool integratedNeeded = false;
    int starts = 0;
    int stops = 0;
    int resets = 0;
    int dspConfigStarts = 0;
};

struct LoudnessTypeRecord
{
    QString name;
    QString target;
    int weightings = 0;
    int weightingInits = 0;
    AudioGroup *group = nullptr;
};

struct DomainRecord
{
    QString name;
    int inputs;
    bool digital;
};

// Everything a group reaches through its interfaces, installed while the
// world lives: instruments of every class name the factories know, loudness
// types, three domains, a processor controller with limits, and the preset
// manager's group list and channel-mode registry. It counts what is alive,
// so a test sees every instrument and type that a group loses or frees twice.
class GroupWorld : public GroupInstruments,
                   public GroupInstrumentFactory,
                   public GroupLoudnessTypes,
                   public GroupDomains,
                   public GroupSignalProcessors,
                   public GroupPresetManager
{
public:
    GroupWorld();
    ~GroupWorld();

    // Makes an instrument as the menus' add flow does.
    Instrument *makeInstrument(const QString &className, InstrumentGroup *parent);
    static InstrumentRecord *record(const Instrument *instrument);
    static LoudnessTypeRecord *record(const LoudnessType *type);
    Domain *domain(const QString &name) const;
    ChannelMode *mode(const QString &name) const;
    QStringList classNames(const InstrumentGroup &group) const;

    // GroupInstruments
    QString getClassName(const Instrument *instrument) const override;
    void save(Instrument *instrument, ConfigXmlNode *element) const override;
    void load(Instrument *instrument, ConfigXmlNode *element) const override;
    void destroy(Instrument *instrument) const override;
    void startDspConfig(Instrument *instrument) const override;
    bool isIntegratedNeeded(const Instrument *instrument) const override;
    bool isLraNeeded(const Instrument *instrument) const override;
    bool isMaxNeeded(const Instrument *instrument) const override;
    bool isVisible(const Instrument *instrument) const override;
    bool isRadarInstrument(const Instrument *instrument) const override;
    bool isLoudnessInstrument(const Instrument *instrument) const override;
    void startLoudness(Instrument *instrument) const override;
    void stopLoudness(Instrument *instrument) const override;
    void resetLoudness(Instrument *instrument) const override;

    // GroupInstrumentFactory
    Instrument *createByType(const QString &className, AudioGroup *group) const override;
    Instrument *createByType(const QString &className, NonAudioGroup *group) const override;
    bool isAllowed(const QString &className, const AudioGroup *group, const LoudnessType *type) const override;
    bool isAllowed(const QString &className, const NonAudioGroup *group) const override;

    // GroupLoudnessTypes
    LoudnessType *createLoudnessType(const QString &name, AudioGroup *group) const override;
    LoudnessType *createSplLoudnessType(AudioGroup *group) const override;
    void destroy(LoudnessType *type) const override;
    void save(LoudnessType *type, ConfigXmlNode *element) const override;
    void load(LoudnessType *type, ConfigXmlNode *element) const override;
    QString getLabel(const LoudnessType *type) const override;
    bool isSplLoudnessType(const LoudnessType *type) const override;
    int getChannelWeightingCount(const LoudnessType *type) const override;
    void initChannelWeightings(LoudnessType *type) const override;

    // GroupDomains
    Domain *getDomainByName(const QString &name) const override;
    QString getName(const Domain *domain) const override;
    int getInputChannelCount(const Domain *domain) const override;
    bool isDigital(const Domain *domain) const override;
    int getFpgaInput(const Domain *domain, int inputChannel) const override;

    // GroupSignalProcessors
    bool isAudioGroupPossible(int channelCount) const override;
    void createInstrumentsForResourceTest() const override;
    bool isInstrumentPossible(const QString &className, AudioGroup *group) const override;
    int getInputChannelNumber(const DspInputChannel *channel) const override;
    void resetPeakHold(OutputData *output) const override;
    void updatePeakHold(OutputData *output) const override;

    // GroupPresetManager
    std::vector<InstrumentGroup *> getInstrumentGroups() const override;
    std::vector<ChannelMode *> getChannelModes() const override;
    ChannelMode *getChannelModeByName(const QString &name) const override;

    // What the world lets through and what it saw.
    bool appDebug = false;
    bool sdiMainboard = false;
    QSet<QString> refusedAudioClasses;
    QSet<QString> impossibleClasses;
    int maxProcessorChannels = 8;
    mutable int resourceTests = 0;
    mutable int liveInstruments = 0;
    mutable int liveLoudnessTypes = 0;
    // The loudness types alive whenever an instrument was destroyed.
    mutable std::vector<int> loudnessTypesAtInstrumentDestruction;
    mutable std::vector<const OutputData *> peakHoldResets;
    mutable std::vector<const OutputData *> peakHoldUpdates;
    std::vector<InstrumentGroup *> presetGroups;

private:
    Instrument *make(const QString &className, InstrumentGroup *parent, const char *const *known) const;

    std::vector<std::unique_ptr<ChannelMode>> m_modes;
    std::vector<std::unique_ptr<DomainRecord>> m_domains;
};

#endif // TESTS_CONFIG_INSTRUMENTGROUP_GROUPWORLD_H
