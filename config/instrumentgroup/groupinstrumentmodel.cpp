/*
 * Answers every group request about an instrument by calling the instrument's own member, and
 * every factory or offer request by calling Instrument's statics with the same arguments. Class
 * tests use dynamic_cast, so derived classes also pass, except the radar test, which compares the
 * reported class name.
 */
#include "config/instrumentgroup/groupinstrumentmodel.h"

#include "config/presetinstrument.h"
#include "dsp/dspinstrument.h"
#include "instrument/instrument.h"
#include "instrument/loudnessinstrument.h"

GroupInstrumentModel groupInstrumentModel;

// The group interfaces hand instruments as const where they only ask; the
// instruments' answers are not const (a few compute layouts as they answer).
namespace {

// Used only for the three need queries, whose Instrument members are not const.
Instrument *asked(const Instrument *instrument)
{
    return const_cast<Instrument *>(instrument);
}

} // namespace

QString GroupInstrumentModel::getClassName(const Instrument *instrument) const
{
    return instrument->getClassName();
}

void GroupInstrumentModel::save(Instrument *instrument, ConfigXmlNode *element) const
{
    instrument->save(element);
}

void GroupInstrumentModel::load(Instrument *instrument, ConfigXmlNode *element) const
{
    instrument->load(element);
}

void GroupInstrumentModel::destroy(Instrument *instrument) const
{
    delete instrument;
}

void GroupInstrumentModel::startDspConfig(Instrument *instrument) const
{
    instrument->startDspConfig();
}

bool GroupInstrumentModel::isIntegratedNeeded(const Instrument *instrument) const
{
    return asked(instrument)->isIntegratedNeeded();
}

bool GroupInstrumentModel::isLraNeeded(const Instrument *instrument) const
{
    return asked(instrument)->isLraNeeded();
}

bool GroupInstrumentModel::isMaxNeeded(const Instrument *instrument) const
{
    return asked(instrument)->isMaxNeeded();
}

bool GroupInstrumentModel::isVisible(const Instrument *instrument) const
{
    // Reads the Visible attribute's value directly, without calling into the instrument.
    return instrument->Visible.value;
}

bool GroupInstrumentModel::isRadarInstrument(const Instrument *instrument) const
{
    // Exact name comparison: a class that reports any other name, even one derived from a radar
    // class, does not count.
    return instrument->getClassName() == QLatin1String("RadarInstrument");
}

bool GroupInstrumentModel::isLoudnessInstrument(const Instrument *instrument) const
{
    return dynamic_cast<const LoudnessInstrument *>(instrument) != nullptr;
}

void GroupInstrumentModel::startLoudness(Instrument *instrument) const
{
    // Instruments that are not loudness instruments are skipped without effect, so a group can
    // pass all its instruments.
    if (auto *loudness = dynamic_cast<LoudnessInstrument *>(instrument))
        loudness->start();
}

void GroupInstrumentModel::stopLoudness(Instrument *instrument) const
{
    if (auto *loudness = dynamic_cast<LoudnessInstrument *>(instrument))
        loudness->stop();
}

void GroupInstrumentModel::resetLoudness(Instrument *instrument) const
{
    if (auto *loudness = dynamic_cast<LoudnessInstrument *>(instrument))
        loudness->resetLoudness();
}

PresetInstrument *GroupInstrumentModel::presetInstrument(Instrument *instrument) const
{
    return dynamic_cast<PresetInstrument *>(instrument);
}

DspInstrument *GroupInstrumentModel::dspInstrument(Instrument *instrument) const
{
    return dynamic_cast<DspInstrument *>(instrument);
}

bool GroupInstrumentModel::isLtcTimecodeReader(const Instrument *) const
{
    // Answers false for every instrument, including null, without looking at it.
    return false;
}

Instrument *GroupInstrumentModel::createByType(const QString &className, AudioGroup *group) const
{
    // The two overloads differ only in the group type, which picks the matching
    // Instrument::createByType.
    return Instrument::createByType(className, group);
}

Instrument *GroupInstrumentModel::createByType(const QString &className, NonAudioGroup *group) const
{
    return Instrument::createByType(className, group);
}

bool GroupInstrumentModel::isAllowed(const QString &className, const AudioGroup *group,
                                     const LoudnessType *loudnessType) const
{
    // The loudness type is passed on unchanged, so the class's test sees the same type the group
    // gave.
    return Instrument::isAllowed(className, group, loudnessType);
}

bool GroupInstrumentModel::isAllowed(const QString &className, const NonAudioGroup *group) const
{
    return Instrument::isAllowed(className, group);
}
