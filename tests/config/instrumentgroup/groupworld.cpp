#include "groupworld.h"

#include "../channelmode/testmodes.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/configxmlnode.h"

namespace {

const char *const audioClasses[] = {
    "ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
    "LraInstrument",          "LoudnessNumericInstrument", "SplSumInstrument",
    "DialnormInstrument",     "AesEbuStatusInstrument",    "MonitoringInstrument",
    "MovingCoilInstrument",   "RadarInstrument",           nullptr,
};
const char *const nonAudioClasses[] = {
    "InfoInstrument", "TimecodeReaderInstrument", "SdiInterfaceInstrument", "GlobalKeyboardInstrument", nullptr,
};
const char *const loudnessClasses[] = {
    "LoudnessSumInstrument", "LraInstrument", "LoudnessNumericInstrument", "RadarInstrument",
};
const char *const loudnessStandards[] = {"SPL", "EBU", "ARIB", "ITU_BS_1771", "ATSC", "Custom"};

Instrument *token(InstrumentRecord *record)
{
    return reinterpret_cast<Instrument *>(record);
}

LoudnessType *token(LoudnessTypeRecord *record)
{
    return reinterpret_cast<LoudnessType *>(record);
}

} // namespace

GroupWorld::GroupWorld() : m_modes(makeChannelModes())
{
    m_domains.emplace_back(new DomainRecord{"AES", 8, true});
    m_domains.emplace_back(new DomainRecord{"ANALOG", 4, false});
    m_domains.emplace_back(new DomainRecord{"PAIR", 2, true});
    GroupInstruments::install(this);
    GroupInstrumentFactory::install(this);
    GroupLoudnessTypes::install(this);
    GroupDomains::install(this);
    GroupSignalProcessors::install(this);
    GroupPresetManager::install(this);
}

GroupWorld::~GroupWorld()
{
    GroupInstruments::install(nullptr);
    GroupInstrumentFactory::install(nullptr);
    GroupLoudnessTypes::install(nullptr);
    GroupDomains::install(nullptr);
    GroupSignalProcessors::install(nullptr);
    GroupPresetManager::install(nullptr);
}

Instrument *GroupWorld::makeInstrument(const QString &className, InstrumentGroup *parent)
{
    return make(className, parent, parent->isAudioGroup() ? audioClasses : nonAudioClasses);
}

InstrumentRecord *GroupWorld::record(const Instrument *instrument)
{
    return reinterpret_cast<InstrumentRecord *>(const_cast<Instrument *>(instrument));
}

LoudnessTypeRecord *GroupWorld::record(const LoudnessType *type)
{
    return reinterpret_cast<LoudnessTypeRecord *>(const_cast<LoudnessType *>(type));
}

Domain *GroupWorld::domain(const QString &name) const
{
    return getDomainByName(name);
}

ChannelMode *GroupWorld::mode(const QString &name) const
{
    return getChannelModeByName(name);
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
    loudnessTypesAtInstrumentDestruction.push_back(liveLoudnessTypes);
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

bool GroupWorld::isAllowed(const QString &className, const AudioGroup *, const LoudnessType *) const
{
    return !refusedAudioClasses.contains(className);
}

bool GroupWorld::isAllowed(const QString &className, const NonAudioGroup *) const
{
    if (className == "TimecodeReaderInstrument")
        return appDebug;
    if (className == "SdiInterfaceInstrument")
        return sdiMainboard;
    return className == "GlobalKeyboardInstrument";
}

LoudnessType *GroupWorld::createLoudnessType(const QString &name, AudioGroup *group) const
{
    ++liveLoudnessTypes;
    LoudnessTypeRecord *type = new LoudnessTypeRecord;
    type->name = QStringLiteral("SPL");
    for (const char *standard : loudnessStandards) {
        if (name == QLatin1String(standard))
            type->name = name;
    }
    type->group = group;
    return token(type);
}

LoudnessType *GroupWorld::createSplLoudnessType(AudioGroup *group) const
{
    return createLoudnessType(QStringLiteral("SPL"), group);
}

void GroupWorld::destroy(LoudnessType *type) const
{
    --liveLoudnessTypes;
    delete record(type);
}

void GroupWorld::save(LoudnessType *type, ConfigXmlNode *element) const
{
    element->addValue("Target", record(type)->target);
    element->addInt("Weightings", record(type)->weightings);
    element->addValue("Name", record(type)->name);
}

void GroupWorld::load(LoudnessType *type, ConfigXmlNode *element) const
{
    record(type)->target = element->getString("Target", record(type)->target);
    record(type)->weightings = element->getInt("Weightings", record(type)->weightings);
}

QString GroupWorld::getLabel(const LoudnessType *type) const
{
    return record(type)->name == "EBU" ? QStringLiteral("EBU R128") : record(type)->name;
}

bool GroupWorld::isSplLoudnessType(const LoudnessType *type) const
{
    return record(type)->name == "SPL";
}

int GroupWorld::getChannelWeightingCount(const LoudnessType *type) const
{
    return record(type)->weightings;
}

void GroupWorld::initChannelWeightings(LoudnessType *type) const
{
    LoudnessTypeRecord *loudness = record(type);
    ++loudness->weightingInits;
    loudness->weightings = loudness->group->getChannelCount();
}

Domain *GroupWorld::getDomainByName(const QString &name) const
{
    for (const auto &domain : m_domains) {
        if (domain->name == name)
            return reinterpret_cast<Domain *>(domain.get());
    }
    return nullptr;
}

QString GroupWorld::getName(const Domain *domain) const
{
    return reinterpret_cast<const DomainRecord *>(domain)->name;
}

int GroupWorld::getInputChannelCount(const Domain *domain) const
{
    return reinterpret_cast<const DomainRecord *>(domain)->inputs;
}

bool GroupWorld::isDigital(const Domain *domain) const
{
    return reinterpret_cast<const DomainRecord *>(domain)->digital;
}

int GroupWorld::getFpgaInput(const Domain *, int inputChannel) const
{
    return 100 + inputChannel;
}

bool GroupWorld::isAudioGroupPossible(int channelCount) const
{
    return channelCount <= maxProcessorChannels;
}

void GroupWorld::createInstrumentsForResourceTest() const
{
    ++resourceTests;
}

bool GroupWorld::isInstrumentPossible(const QString &className, AudioGroup *) const
{
    return !impossibleClasses.contains(className);
}

int GroupWorld::getInputChannelNumber(const DspInputChannel *channel) const
{
    return *reinterpret_cast<const int *>(channel);
}

void GroupWorld::resetPeakHold(OutputData *output) const
{
    peakHoldResets.push_back(output);
}

void GroupWorld::updatePeakHold(OutputData *output) const
{
    peakHoldUpdates.push_back(output);
}

std::vector<InstrumentGroup *> GroupWorld::getInstrumentGroups() const
{
    return presetGroups;
}

std::vector<ChannelMode *> GroupWorld::getChannelModes() const
{
    std::vector<ChannelMode *> modes;
    for (const auto &mode : m_modes)
        modes.push_back(mode.get());
    return modes;
}

ChannelMode *GroupWorld::getChannelModeByName(const QString &name) const
{
    for (const auto &mode : m_modes) {
        if (mode->name.getValue() == name)
            return mode.get();
    }
    return nullptr;
}
