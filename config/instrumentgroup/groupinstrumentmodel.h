#ifndef CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTMODEL_H
#define CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTMODEL_H

#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"

// What the groups ask of their instruments, answered by the instrument model
// below: the instruments' own operations and the factories of Instrument.
// Start-up installs the one object as both interfaces.
class GroupInstrumentModel : public GroupInstruments, public GroupInstrumentFactory
{
public:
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
    // No loudness instrument class is built into the program yet: none is
    // one, and there is nothing to start, stop or reset.
    bool isLoudnessInstrument(const Instrument *instrument) const override;
    void startLoudness(Instrument *instrument) const override;
    void stopLoudness(Instrument *instrument) const override;
    void resetLoudness(Instrument *instrument) const override;
    // The instrument's own bases, where its class derives from them (null
    // where it does not).
    PresetInstrument *presetInstrument(Instrument *instrument) const override;
    DspInstrument *dspInstrument(Instrument *instrument) const override;
    // No timecode reader class is built into the program yet: none is one.
    bool isLtcTimecodeReader(const Instrument *instrument) const override;

    Instrument *createByType(const QString &className, AudioGroup *group) const override;
    Instrument *createByType(const QString &className, NonAudioGroup *group) const override;
    bool isAllowed(const QString &className, const AudioGroup *group,
                   const LoudnessType *loudnessType) const override;
    bool isAllowed(const QString &className, const NonAudioGroup *group) const override;
};

extern GroupInstrumentModel groupInstrumentModel;

#endif // CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTMODEL_H
