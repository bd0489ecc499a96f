#ifndef CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTS_H
#define CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTS_H

#include "utility/installable.h"

#include <QString>

class ConfigXmlNode;
class DspInstrument;
class Instrument;
class PresetInstrument;

// What a group does with the instruments it owns, whose classes the
// instrument model defines. Instruments enter a group only through the
// installed GroupInstrumentFactory, so a group holds none while nothing is
// installed here.
class GroupInstruments : public Installable<GroupInstruments>
{
public:
    // Instrument::getClassName: the class name, also the element name in
    // presets.
    virtual QString getClassName(const Instrument *instrument) const = 0;
    // The instrument's own settings, into and from its element.
    virtual void save(Instrument *instrument, ConfigXmlNode *element) const = 0;
    virtual void load(Instrument *instrument, ConfigXmlNode *element) const = 0;
    // Deletes the instrument through its virtual destructor.
    virtual void destroy(Instrument *instrument) const = 0;

    // Instrument::startDspConfig: empties its output-data lists.
    virtual void startDspConfig(Instrument *instrument) const = 0;
    virtual bool isIntegratedNeeded(const Instrument *instrument) const = 0;
    virtual bool isLraNeeded(const Instrument *instrument) const = 0;
    virtual bool isMaxNeeded(const Instrument *instrument) const = 0;
    // The Visible setting.
    virtual bool isVisible(const Instrument *instrument) const = 0;
    // Whether the instrument is a RadarInstrument.
    virtual bool isRadarInstrument(const Instrument *instrument) const = 0;

    // Whether the instrument is a LoudnessInstrument, and that class's start,
    // stop and resetLoudness.
    virtual bool isLoudnessInstrument(const Instrument *instrument) const = 0;
    virtual void startLoudness(Instrument *instrument) const = 0;
    virtual void stopLoudness(Instrument *instrument) const = 0;
    virtual void resetLoudness(Instrument *instrument) const = 0;
    // The instrument as the preset manager and the processor set-ups see it
    // (the bases every instrument class derives from).
    virtual PresetInstrument *presetInstrument(Instrument *instrument) const = 0;
    virtual DspInstrument *dspInstrument(Instrument *instrument) const = 0;
    // Whether the instrument is a timecode reader set to LTC.
    virtual bool isLtcTimecodeReader(const Instrument *instrument) const = 0;

protected:
    ~GroupInstruments() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPINSTRUMENTS_H
