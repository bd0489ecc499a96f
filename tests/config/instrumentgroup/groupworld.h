#ifndef TESTS_CONFIG_INSTRUMENTGROUP_GROUPWORLD_H
#define TESTS_CONFIG_INSTRUMENTGROUP_GROUPWORLD_H

#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"

#include <QSet>
#include <QStringList>

#include <vector>

class AudioGroup;
class InstrumentGroup;

// The record that stands behind the opaque instrument pointers a group holds
// in these tests. A group never looks inside; only the world below does.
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

// The instruments a group reaches through its interfaces, installed while the
// world lives: instruments of every class name the factories know. It counts
// what is alive, so a test sees every instrument that a group loses or frees
// twice. Domains, channel modes, loudness types and the processor controller
// are the real ones.
class GroupWorld : public GroupInstruments, public GroupInstrumentFactory
{
public:
    GroupWorld();
    ~GroupWorld();

    // Makes an instrument as the menus' add flow does.
    Instrument *makeInstrument(const QString &className, InstrumentGroup *parent);
    static InstrumentRecord *record(const Instrument *instrument);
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
    // The records are no instruments of the preset manager or the processors.
    PresetInstrument *presetInstrument(Instrument *instrument) const override;
    DspInstrument *dspInstrument(Instrument *instrument) const override;
    bool isLtcTimecodeReader(const Instrument *instrument) const override;

    // GroupInstrumentFactory
    Instrument *createByType(const QString &className, AudioGroup *group) const override;
    Instrument *createByType(const QString &className, NonAudioGroup *group) const override;
    bool isAllowed(const QString &className, const AudioGroup *group, const LoudnessType *type) const override;
    bool isAllowed(const QString &className, const NonAudioGroup *group) const override;

    // What the world lets through and what it saw.
    bool appDebug = false;
    bool sdiMainboard = false;
    QSet<QString> refusedAudioClasses;
    mutable int liveInstruments = 0;
    // Whether the parent audio group still held its loudness type whenever
    // an instrument was destroyed.
    mutable std::vector<bool> loudnessTypeAtInstrumentDestruction;

private:
    Instrument *make(const QString &className, InstrumentGroup *parent, const char *const *known) const;
};

#endif // TESTS_CONFIG_INSTRUMENTGROUP_GROUPWORLD_H
