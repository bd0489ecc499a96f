/*
 * Implements both group-facing interfaces over plain InstrumentRecord structs. make allocates a
 * record and hands it out cast to Instrument *, and every other call casts the pointer back with
 * record to read, write or count on that record. Construction installs this world as the
 * GroupInstruments and GroupInstrumentFactory, and destruction uninstalls both, so a world must
 * outlive every group call that reaches instruments. liveInstruments rises in make and falls in
 * destroy, which lets a test catch an instrument that was leaked or destroyed twice. Which class
 * names are allowed comes from the public fields appDebug, sdiMainboard and refusedAudioClasses.
 */
#include "groupworld.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/configxmlnode.h"

namespace {

// Ends in nullptr so make can walk it without a size; these are the only names createByType
// accepts for an audio group.
const char *const audioClasses[] = {
    "ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
    "LraInstrument",          "LoudnessNumericInstrument", "SplSumInstrument",
    "DialnormInstrument",     "AesEbuStatusInstrument",    "MonitoringInstrument",
    "MovingCoilInstrument",   "RadarInstrument",           nullptr,
};
// Also null-terminated. InfoInstrument can be created here although isAllowed never lets it
// through, so loading can yield instruments the menus never offer.
const char *const nonAudioClasses[] = {
    "InfoInstrument", "TimecodeReaderInstrument", "SdiInterfaceInstrument", "GlobalKeyboardInstrument", nullptr,
};
// Has no nullptr terminator because it is only walked with a range-for; it is a subset of
// audioClasses.
const char *const loudnessClasses[] = {
    "LoudnessSumInstrument", "LraInstrument", "LoudnessNumericInstrument", "RadarInstrument",
};
// Groups only ever see this cast pointer and never look behind it, so a record can pose as an
// Instrument.
Instrument *token(InstrumentRecord *record)
{
    return reinterpret_cast<Instrument *>(record);
}

} // namespace

GroupWorld::GroupWorld()
{
    GroupInstruments::install(this);
    GroupInstrumentFactory::install(this);
}

GroupWorld::~GroupWorld()
{
    GroupInstruments::install(nullptr);
    GroupInstrumentFactory::install(nullptr);
}

// The list is chosen by the parent's kind, so an audio class name asked for under a non-audio
// group gives nullptr and counts nothing.
Instrument *GroupWorld::makeInstrument(const QString &className, InstrumentGroup *parent)
{
    return make(className, parent, parent->isAudioGroup() ? audioClasses : nonAudioClasses);
}

InstrumentRecord *GroupWorld::record(const Instrument *instrument)
{
    // Valid only for pointers that came from make; the const_cast is needed because several
    // interface calls pass a const instrument.
    return reinterpret_cast<InstrumentRecord *>(const_cast<Instrument *>(instrument));
}

QStringList GroupWorld::classNames(const InstrumentGroup &group) const
{
    QStringList names;
    for (const Instrument *instrument : group.getInstruments())
        names << getClassName(instrument);
    return names;
}

Instrument *GroupWorld::make(const QString &className, InstrumentGroup *parent, const char *const *known) const
{
    // The match is exact and case-sensitive, so "programmeterinstrument" or a name with a trailing
    // space falls through to nullptr.
    for (; *known; ++known) {
        if (className == QLatin1String(*known)) {
            ++liveInstruments;
            InstrumentRecord *instrument = new InstrumentRecord;
            instrument->className = className;
            instrument->parent = parent;
            return token(instrument);
        }
    }
    return nullptr;
}

QString GroupWorld::getClassName(const Instrument *instrument) const
{
    return record(instrument)->className;
}

void GroupWorld::save(Instrument *instrument, ConfigXmlNode *element) const
{
    element->addValue("Setting", record(instrument)->setting);
}

void GroupWorld::load(Instrument *instrument, ConfigXmlNode *element) const
{
    record(instrument)->setting = element->getString("Setting", QString());
}

void GroupWorld::destroy(Instrument *instrument) const
{
    // For a non-audio parent the dynamic_cast gives null, so false is pushed; an audio parent
    // pushes whether it still held its loudness type, so a test can check that instruments go
    // before the type.
    const auto *group = dynamic_cast<const AudioGroup *>(record(instrument)->parent);
    loudnessTypeAtInstrumentDestruction.push_back(group && group->getLoudnessType());
    // Two destroys of one record push the count below the number of records actually alive, which
    // the teardown check reports.
    --liveInstruments;
    delete record(instrument);
}

void GroupWorld::startDspConfig(Instrument *instrument) const
{
    ++record(instrument)->dspConfigStarts;
}

bool GroupWorld::isIntegratedNeeded(const Instrument *instrument) const
{
    return record(instrument)->integratedNeeded;
}

bool GroupWorld::isLraNeeded(const Instrument *instrument) const
{
    // These three answers come from the class name alone, not from record fields, so a test cannot
    // switch them per instrument.
    return getClassName(instrument) == "LraInstrument";
}

bool GroupWorld::isMaxNeeded(const Instrument *instrument) const
{
    return getClassName(instrument) == "LoudnessSumInstrument";
}

bool GroupWorld::isVisible(const Instrument *instrument) const
{
    return record(instrument)->visible;
}

bool GroupWorld::isRadarInstrument(const Instrument *instrument) const
{
    return getClassName(instrument) == "RadarInstrument";
}

bool GroupWorld::isLoudnessInstrument(const Instrument *instrument) const
{
    for (const char *className : loudnessClasses) {
        if (getClassName(instrument) == QLatin1String(className))
            return true;
    }
    return false;
}

void GroupWorld::startLoudness(Instrument *instrument) const
{
    ++record(instrument)->starts;
}

void GroupWorld::stopLoudness(Instrument *instrument) const
{
    ++record(instrument)->stops;
}

void GroupWorld::resetLoudness(Instrument *instrument) const
{
    ++record(instrument)->resets;
}

Instrument *GroupWorld::createByType(const QString &className, AudioGroup *group) const
{
    return make(className, group, audioClasses);
}

Instrument *GroupWorld::createByType(const QString &className, NonAudioGroup *group) const
{
    return make(className, group, nonAudioClasses);
}

// The group and loudness type are ignored; every audio class is allowed unless a test adds its
// name to refusedAudioClasses.
bool GroupWorld::isAllowed(const QString &className, const AudioGroup *, const LoudnessType *) const
{
    return !refusedAudioClasses.contains(className);
}

bool GroupWorld::isAllowed(const QString &className, const NonAudioGroup *) const
{
    // Only three names can ever be allowed here; InfoInstrument and any other name fall through to
    // the final comparison and are refused.
    if (className == "TimecodeReaderInstrument")
        return appDebug;
    if (className == "SdiInterfaceInstrument")
        return sdiMainboard;
    return className == "GlobalKeyboardInstrument";
}

// Returning null means group code that reaches for a preset or processor instrument finds none and
// must cope with that.
PresetInstrument *GroupWorld::presetInstrument(Instrument *) const
{
    return nullptr;
}

DspInstrument *GroupWorld::dspInstrument(Instrument *) const
{
    return nullptr;
}

bool GroupWorld::isLtcTimecodeReader(const Instrument *) const
{
    return false;
}
