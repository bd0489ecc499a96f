/*
 * Implements the audio instrument group: it holds a channel mode and a domain, a per-channel list
 * of domain indices, user channel labels, analog calibrations in tenths of a dBu, a loudness type
 * and downmix weightings. Setting both mode and domain rebuilds all these lists from them, while
 * load restores them from a group element and then pads or trims them to fit. The offer of
 * instrument classes passes through the instrument factory's allow test and then the processor
 * controller's resource tests. The DSP configuration starts with startDspConfig, which empties the
 * group's input-channel and output-data lists; the accessors near the end then hand those lists
 * and processor pointers out by reference.
 */
#include "config/instrumentgroup/audiogroup.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/instrumentgroup/groupmenus.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspradarinstrument.h"
#include "dsp/outputdata.h"
#include "hardware/board/boardcontroller.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

namespace {

// The calibration list is reset or padded to this many slots whatever the channel count, and any
// slot outside the list reads as the default.
constexpr int analogCalibrationSlots = 8;
// 6.0 dBu.
constexpr int defaultAnalogCalibration10 = 60;
// The FPGA routing number of "no source".
constexpr int noFpgaInput = 255;

// The audio instruments in offer order, each with the processor controller's
// test of whether its processors can serve one more.
const char *const instrumentClassNames[] = {
    "ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
    "LraInstrument",          "LoudnessNumericInstrument", "SplSumInstrument",
    "DialnormInstrument",     "AesEbuStatusInstrument",    "MonitoringInstrument",
    "MovingCoilInstrument",
};

// Created from a preset by their element names but never offered by the
// group's menus.
const char *const presetOnlyClassNames[] = {"RadarInstrument", "VectorscopeInstrument"};

// Run on a processor core of their own, not on the group's programme-meter
// and loudness pair.
const char *const ownCoreClassNames[] = {"VectorscopeInstrument", "RtaInstrument"};

// The names of the table the factory allows in the group as it is set up.
template <size_t N>
QStringList allowedClassNames(const AudioGroup &group, const char *const (&classNames)[N])
{
    // Empty when no factory is installed or the group still lacks its domain, channel mode or
    // loudness type, so a half-set-up group offers nothing.
    QStringList names;
    const GroupInstrumentFactory *factory = GroupInstrumentFactory::instance();
    ::LoudnessType *type = group.getLoudnessType();
    if (!factory || !group.getDomain() || !group.getChannelMode() || !type)
        return names;
    // The result keeps the table's order, which is the order the menus offer.
    for (const char *className : classNames) {
        if (factory->isAllowed(QString::fromLatin1(className), &group, type))
            names << QString::fromLatin1(className);
    }
    return names;
}

// The processor controller's test of each audio instrument class: whether its
// processors can serve one more for the group.
struct InstrumentResourceTest
{
    // Matched against a class name by exact text.
    const char *className;
    // The lambdas capture nothing, so they convert to this plain function pointer; several of them
    // ignore the group.
    bool (*isPossible)(const DspController &controller, DspAudioGroup *group);
};

// A class with no entry here, such as VectorscopeInstrument, is treated as possible by
// isInstrumentPossible.
const InstrumentResourceTest instrumentResourceTests[] = {
    {"ProgramMeterInstrument",
     [](const DspController &c, DspAudioGroup *g) { return c.isProgramMeterInstrumentPossible(g); }},
    {"MulticorrelatorInstrument",
     [](const DspController &c, DspAudioGroup *g) { return c.isMulticorrelatorInstrumentPossible(g); }},
    {"LoudnessSumInstrument",
     [](const DspController &c, DspAudioGroup *g) { return c.isLoudnessSumInstrumentPossible(g); }},
    {"LraInstrument", [](const DspController &c, DspAudioGroup *) { return c.isLraInstrumentPossible(); }},
    {"LoudnessNumericInstrument",
     [](const DspController &c, DspAudioGroup *g) { return c.isLoudnessNumericInstrumentPossible(g); }},
    {"SplSumInstrument", [](const DspController &c, DspAudioGroup *) { return c.isSplSumInstrumentPossible(); }},
    {"DialnormInstrument", [](const DspController &c, DspAudioGroup *) { return c.isDialnormInstrumentPossible(); }},
    {"AesEbuStatusInstrument",
     [](const DspController &c, DspAudioGroup *) { return c.isAesEbuStatusInstrumentPossible(); }},
    {"MonitoringInstrument",
     [](const DspController &c, DspAudioGroup *) { return c.isMonitoringInstrumentPossible(); }},
    {"MovingCoilInstrument",
     [](const DspController &c, DspAudioGroup *g) { return c.isMovingCoilInstrumentPossible(g); }},
    {"RadarInstrument", [](const DspController &c, DspAudioGroup *g) { return c.isRadarInstrumentPossible(g); }},
};

// A logical channel label with its fixed downmix weighting in dB; minus infinity dB is a gain of
// zero, so LFE adds nothing to the downmix.
struct DownmixDefault
{
    const char *logicalLabel;
    float db;
};

// Every other logical channel enters the downmix at -6 dB.
const DownmixDefault downmixDefaults[] = {
    {"LFE", -std::numeric_limits<float>::infinity()},
    {"L", -3.0f},
    {"R", -3.0f},
};
constexpr float otherDownmixWeighting = -6.0f;

// Tries GRP-1, GRP-2 and so on and returns the first name no group holds: with GRP-1 and GRP-2
// taken it returns GRP-3. The loop ends only when it finds a free name.
QString freeGroupName()
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("GRP-") + QString::number(n);
        if (!InstrumentGroup::isGroupNameTaken(candidate))
            return candidate;
    }
}

// The names a group element gives its channel mode and domain; empty when
// missing.
QString modeNameOf(ConfigXmlNode *element)
{
    return element->getString(QStringLiteral("ChannelMode"), QString());
}

QString domainNameOf(ConfigXmlNode *element)
{
    return element->getString(QStringLiteral("Domain"), QString());
}

} // namespace

// Each field is registered under the element name that save and load use.
AudioGroup::AudioGroup()
{
    ChannelMode.init(nullptr, QStringLiteral("ChannelMode"), QT_TRANSLATE_NOOP("Settings", "Mode"));
    Domain.init(nullptr, QStringLiteral("Domain"), QT_TRANSLATE_NOOP("Settings", "Domain"));
    DomainIndices.init(this, QStringLiteral("DomainIndices"));
    UserChannelLabels.init(this, QStringLiteral("UserChannelLabels"));
    // Fills the eight default slots before the list is registered.
    initAnalogCalibrations10();
    AnalogCalibrations10.init(this, QStringLiteral("AnalogCalibrations10"));
    LoudnessType.init(this, QStringLiteral("LoudnessType"), QT_TRANSLATE_NOOP("Settings", "Loudness Type"));
    DbFor0dbfs.init(this, QStringLiteral("DbFor0dbfs"), QT_TRANSLATE_NOOP("Settings", "dBu / 0 dBFS"), 15.0f, 14.0f,
                    24.0f, 15.0f,
                    QStringLiteral("dBu"));
    // The items come from the enum registry, so they are empty unless the defines were initialised
    // first; the default is left-right monitoring.
    MonitoringMode.init(this, QStringLiteral("MonitoringMode"), QT_TRANSLATE_NOOP("Settings", "Monitoring Mode"),
                        enumItems<::MonitoringMode>(), MonitoringModeLR);
    DownmixWeightings.init(this, QStringLiteral("DownmixWeightings"));
    // The name is picked last, from the names other groups already hold.
    setName(freeGroupName());
}

AudioGroup::~AudioGroup()
{
    // The instruments read their group, its loudness type and its records
    // while they go; the base would delete them only after all of this group
    // is gone.
    deleteInstruments();
}

bool AudioGroup::isAudioGroup() const
{
    return true;
}

bool AudioGroup::isDigital() const
{
    // False while no domain is set.
    return getDomain() && getDomain()->isDigital();
}

// The base writes its part first; mode and domain are added by name only when set, and load looks
// them up again by those names.
void AudioGroup::save(ConfigXmlNode *element)
{
    InstrumentGroup::save(element);
    if (const ::ChannelMode *mode = getChannelMode())
        element->addValue(QStringLiteral("ChannelMode"), mode->name.getValue());
    if (const ::Domain *domain = getDomain())
        element->addValue(QStringLiteral("Domain"), domain->name.getValue());
}

// The loudness type is set up before the mode and domain, and the base load runs only once both of
// these are found.
void AudioGroup::load(ConfigXmlNode *element)
{
    // The type is created from the element's Name and then reads the rest of its own element.
    if (ConfigXmlNode *typeElement = element->findChild(QStringLiteral("LoudnessType"))) {
        const QString typeName = typeElement->getString(QStringLiteral("Name"), QString());
        ::LoudnessType *type = createLoudnessType(typeName, this);
        type->load(typeElement);
        LoudnessType.setObject(type);
    }
    // Runs before the early return below, so after load the group always has a loudness type, the
    // SPL one when the element names none.
    if (!LoudnessType.getObject())
        LoudnessType.setObject(new SplLoudnessType(this));

    const QString modeName = modeNameOf(element);
    const QString domainName = domainNameOf(element);
    ChannelMode.setObject(channelModeRegistry().getChannelModeByName(modeName));
    Domain.setObject(boardControllerInstance.getDomainByName(domainName));
    // A mode or domain that cannot be found stops the load here: the base's part of the element,
    // the bounding and the weighting checks are all skipped.
    if (!getChannelMode() || !getDomain()) {
        std::printf("warning: channelMode or domain not found. channelMode: %s, domain: %s\n",
                    modeName.toLatin1().constData(), domainName.toLatin1().constData());
        return;
    }

    // The base load may fill the lists; boundLoadedLists then fits them to the mode and domain.
    InstrumentGroup::load(element);
    boundLoadedLists();
    ::LoudnessType *type = LoudnessType.getObject();
    // Too few stored weightings, for example 2 for a 6-channel group, are replaced by the type's
    // standard set.
    if (type && int(type->ChannelWeightings.size()) < getChannelCount())
        type->setStandardChannelWeightings();
    // Downmix weightings fall back to the label defaults in the same case.
    if (int(DownmixWeightings.size()) < getChannelCount())
        initDownmixWeightings();
}

// Makes the same two lookups as load but changes nothing in the group.
bool AudioGroup::findsModeAndDomain(ConfigXmlNode *element)
{
    return channelModeRegistry().getChannelModeByName(modeNameOf(element))
        && boardControllerInstance.getDomainByName(domainNameOf(element));
}

// Null when no GroupMenus is installed.
MenuScreen *AudioGroup::createMenu()
{
    const GroupMenus *menus = GroupMenus::instance();
    return menus ? menus->createAudioGroupMenu(this) : nullptr;
}

QString AudioGroup::getTypeName() const
{
    return QStringLiteral("AudioGroup");
}

QStringList AudioGroup::getInstrumentClassNames() const
{
    return allowedClassNames(*this, instrumentClassNames);
}

QStringList AudioGroup::getHeldInstrumentClassNames() const
{
    // Adds the preset-only classes the factory allows to the offered ones.
    return getInstrumentClassNames() + allowedClassNames(*this, presetOnlyClassNames);
}

// Only classes the group has not created yet are candidates; the controller's
// createInstrumentsForResourceTest runs once before any of them is tested.
QStringList AudioGroup::getPossibleInstrumentClassNames()
{
    const QStringList candidates = getNotCreatedInstrumentClassNames();
    dspControllerInstance().createInstrumentsForResourceTest();
    QStringList names;
    for (const QString &className : candidates) {
        if (isInstrumentPossible(className, this))
            names << className;
    }
    return names;
}

// Looks the class up in the resource table; an unknown class counts as possible, and a known one
// asks the installed processor controller.
bool AudioGroup::isInstrumentPossible(const QString &className, AudioGroup *group)
{
    const auto test = std::find_if(std::begin(instrumentResourceTests), std::end(instrumentResourceTests),
                                   [&](const InstrumentResourceTest &entry) {
                                       return className == QLatin1String(entry.className);
                                   });
    return test == std::end(instrumentResourceTests) || test->isPossible(dspControllerInstance(), group);
}

// Null when no factory is installed.
Instrument *AudioGroup::createInstrument(const QString &className)
{
    const GroupInstrumentFactory *factory = GroupInstrumentFactory::instance();
    return factory ? factory->createByType(className, this) : nullptr;
}

// The channel count is the length of the domain-index list; labels and calibrations are checked
// against it.
int AudioGroup::getChannelCount() const
{
    return int(DomainIndices.size());
}

// Out of range gives an empty text; a stored user label wins, otherwise the mode's logical label
// is used.
QString AudioGroup::getUserChannelLabel(int channel) const
{
    if (channel < 0 || channel >= getChannelCount())
        return QString();
    if (channel < UserChannelLabels.size())
        return UserChannelLabels.at(channel);
    return getLogicalChannelLabel(channel);
}

// Once both mode and domain are set, initByModeAndDomain resets indices, labels, calibrations and
// downmix weightings and clears the loudness type.
void AudioGroup::setChannelMode(::ChannelMode *mode)
{
    ChannelMode.setObject(mode);
    if (mode && getDomain())
        initByModeAndDomain();
}

::ChannelMode *AudioGroup::getChannelMode() const
{
    return ChannelMode.getObject();
}

// Same rule as setChannelMode: a domain set on a group that already has a mode rebuilds its lists.
void AudioGroup::setDomain(::Domain *domain)
{
    Domain.setObject(domain);
    if (domain && getChannelMode())
        initByModeAndDomain();
}

::Domain *AudioGroup::getDomain() const
{
    return Domain.getObject();
}

// Only modes with a variable channel count take this; the count is clamped to 0..channelLimit, so
// a limit of 8 and a request of 12 give indices 0 to 7. Labels are reset to the logical ones;
// calibrations are kept.
void AudioGroup::setChannelCount(int count)
{
    const ::ChannelMode *mode = getChannelMode();
    if (!mode || !mode->hasVariableChannelCount())
        return;
    const int n = std::max(0, std::min(count, channelLimit()));
    DomainIndices.clear();
    for (int channel = 0; channel < n; ++channel)
        DomainIndices.push_back(channel);
    initUserChannelLabels();
}

// Every instrument is deleted first, then the new type gets its standard channel weightings.
void AudioGroup::setLoudnessType(::LoudnessType *type)
{
    LoudnessType.setObject(type);
    deleteInstruments();
    if (type)
        type->setStandardChannelWeightings();
}

::LoudnessType *AudioGroup::getLoudnessType() const
{
    return LoudnessType.getObject();
}

// Empty without a domain. A mode is kept when the processors can take a group of its channel count
// and it either has a variable count or the domain has enough inputs: a fixed 6-channel mode is
// dropped on a 2-input domain.
std::vector<::ChannelMode *> AudioGroup::getPossibleChannelModes() const
{
    std::vector<::ChannelMode *> modes;
    if (!getDomain())
        return modes;
    const int inputs = getDomain()->getInputChannelCount();
    const DspController &processors = dspControllerInstance();
    for (::ChannelMode *mode : channelModeRegistry().getChannelModes()) {
        const bool processorsAllow = processors.isAudioGroupPossible(mode->getChannelCount());
        if (processorsAllow && (mode->hasVariableChannelCount() || inputs >= mode->getChannelCount()))
            modes.push_back(mode);
    }
    return modes;
}

// Out of range warns and returns 0 instead of reading past the list.
int AudioGroup::getDomainIndex(int channel) const
{
    if (channel < 0 || channel >= getChannelCount()) {
        std::printf("warning: AudioGroup::getDomainIndex: channelIndex out of range: %i, m_channelIndices.size(): %i\n",
                    channel, getChannelCount());
        return 0;
    }
    return DomainIndices[size_t(channel)];
}

void AudioGroup::setDomainIndex(int channel, int domainIndex)
{
    if (channel < 0 || channel >= getChannelCount()) {
        std::printf("warning: AudioGroup::setDomainIndex: channelIndex out of range: %i, m_channelIndices.size(): %i\n",
                    channel, getChannelCount());
        return;
    }
    DomainIndices[size_t(channel)] = domainIndex;
}

// 255 means no source when no domain is set; otherwise the domain maps the channel's domain index
// to its FPGA input.
int AudioGroup::calculateAudioInputRouting(int channel) const
{
    if (!getDomain())
        return noFpgaInput;
    return getDomain()->getFpgaInput(getDomainIndex(channel));
}

bool AudioGroup::isSingle() const
{
    return getChannelMode() && getChannelMode()->isSingle();
}

bool AudioGroup::isStereo() const
{
    return getChannelMode() && getChannelMode()->isStereo();
}

bool AudioGroup::isMultichannel() const
{
    return getChannelMode() && getChannelMode()->isMultichannel();
}

bool AudioGroup::isSurround() const
{
    return !getChannelMode() || getChannelMode()->isSurround();
}

// A variable-count mode appends the current count: label X with 6 channels gives "X 6".
QString AudioGroup::getChannelModeLabel() const
{
    const ::ChannelMode *mode = getChannelMode();
    if (!mode)
        return QStringLiteral("undefined");
    QString label = QString::fromLatin1(mode->getLabel());
    if (mode->hasVariableChannelCount())
        label += QLatin1Char(' ') + QString::number(getChannelCount());
    return label;
}

std::vector<TrackLayout *> AudioGroup::getPossibleTrackLayouts() const
{
    const ::ChannelMode *mode = getChannelMode();
    return mode ? mode->getPossibleTrackLayouts() : std::vector<TrackLayout *>();
}

QString AudioGroup::getLogicalChannelLabel(int channel) const
{
    const ::ChannelMode *mode = getChannelMode();
    if (!mode || channel < 0 || channel >= getChannelCount())
        return QString();
    return QString::fromLatin1(mode->getLogicalChannelLabel(channel));
}

// Pads the list with logical labels up to the channel first: with 2 labels stored, setting channel
// 4 fills 2 and 3 with logical labels, then stores channel 4.
void AudioGroup::setUserChannelLabel(int channel, const QString &label)
{
    if (channel < 0 || channel >= getChannelCount())
        return;
    while (UserChannelLabels.size() <= channel)
        UserChannelLabels << getLogicalChannelLabel(UserChannelLabels.size());
    UserChannelLabels[channel] = label;
}

// A slot outside the list reads as 60, that is 6.0 dBu.
int AudioGroup::getAnalogCalibration(int slot) const
{
    if (slot < 0 || slot >= int(AnalogCalibrations10.size()))
        return defaultAnalogCalibration10;
    return AnalogCalibrations10[size_t(slot)];
}

// Tenths to one-decimal text: 60 gives "6.0 dBu", -15 gives "-1.5 dBu".
QString AudioGroup::getAnalogCalibrationValue(int slot) const
{
    return QStringLiteral("%1 dBu").arg(getAnalogCalibration(slot) / 10.0, 0, 'f', 1);
}

// The channel number also picks the calibration slot; the label and the value go on two lines.
QString AudioGroup::getAnalogCalibrationButtonLabel(int channel) const
{
    return QStringLiteral("%1\n%2").arg(getUserChannelLabel(channel), getAnalogCalibrationValue(channel));
}

QString AudioGroup::getLoudnessTypeLabel() const
{
    if (!getLoudnessType())
        return QStringLiteral("undefined");
    return getLoudnessType()->getLabel();
}

bool AudioGroup::isSplLoudnessType() const
{
    // A null type gives false, since the cast of a null pointer is null.
    return dynamic_cast<const SplLoudnessType *>(getLoudnessType()) != nullptr;
}

// One weighting per logical label of the mode, not per current channel: labels L, R, C, LFE give
// -3, -3, -6 and minus infinity. Empty without a mode.
std::vector<float> AudioGroup::getDefaultDownmixWeightings() const
{
    std::vector<float> weightings;
    const ::ChannelMode *mode = getChannelMode();
    if (!mode)
        return weightings;
    for (const QString &label : mode->getLogicalChannelLabels()) {
        float weighting = otherDownmixWeighting;
        for (const DownmixDefault &entry : downmixDefaults) {
            if (label == QLatin1String(entry.logicalLabel))
                weighting = entry.db;
        }
        weightings.push_back(weighting);
    }
    return weightings;
}

// The flag is set even when no GroupInstruments is installed; the loop walks a copy of the
// instrument list, so changes to the list during the calls do not disturb it.
void AudioGroup::startLoudness()
{
    m_loudnessRunning = true;
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return;
    for (Instrument *instrument : std::vector<Instrument *>(m_instruments)) {
        if (instruments->isLoudnessInstrument(instrument))
            instruments->startLoudness(instrument);
    }
}

// Mirrors startLoudness, with the flag cleared first.
void AudioGroup::stopLoudness()
{
    m_loudnessRunning = false;
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return;
    for (Instrument *instrument : std::vector<Instrument *>(m_instruments)) {
        if (instruments->isLoudnessInstrument(instrument))
            instruments->stopLoudness(instrument);
    }
}

void AudioGroup::resetLoudness()
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return;
    for (Instrument *instrument : std::vector<Instrument *>(m_instruments)) {
        if (instruments->isLoudnessInstrument(instrument))
            instruments->resetLoudness(instrument);
    }
}

// False without GroupInstruments; true when any instrument needs the integrated value.
bool AudioGroup::isIntegratedLoudnessUsed() const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    return instruments && std::any_of(m_instruments.begin(), m_instruments.end(), [&](const Instrument *instrument) {
               return instruments->isIntegratedNeeded(instrument);
           });
}

bool AudioGroup::isLoudnessRangeUsed() const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    return instruments && std::any_of(m_instruments.begin(), m_instruments.end(), [&](const Instrument *instrument) {
               return instruments->isLraNeeded(instrument);
           });
}

bool AudioGroup::isLoudnessUsed() const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    return instruments && std::any_of(m_instruments.begin(), m_instruments.end(), [&](const Instrument *instrument) {
               return instruments->isMaxNeeded(instrument);
           });
}

// The first radar instrument that is visible, or null.
Instrument *AudioGroup::getActiveRadarInstrument() const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    if (!instruments)
        return nullptr;
    for (Instrument *instrument : m_instruments) {
        if (instruments->isRadarInstrument(instrument) && instruments->isVisible(instrument))
            return instrument;
    }
    return nullptr;
}

void AudioGroup::resetOutputPeakHolds()
{
    // Only the loudness outputs are reset; the programme-meter and SPL outputs are not touched.
    for (OutputData *output : m_loudnessOutputData)
        output->peakHold().reset();
}

void AudioGroup::updateOutputPeakHolds()
{
    for (OutputData *output : m_loudnessOutputData)
        updateOutputDataPeakHold(output);
}

// The five lists are emptied, each instrument's startDspConfig then runs, and only after that are
// the multichannel index set to -1, both processor pointers nulled and the loudness sum index set
// to 0.
void AudioGroup::startDspConfig()
{
    m_ppmInputChannels.clear();
    m_splInputChannels.clear();
    m_loudnessOutputData.clear();
    m_ppmOutputData.clear();
    m_splOutputData.clear();
    if (const GroupInstruments *instruments = GroupInstruments::instance()) {
        for (Instrument *instrument : m_instruments)
            instruments->startDspConfig(instrument);
    }
    m_mcDspGroupIndex = -1;
    m_splDsp = nullptr;
    m_loudnessSumIndex = 0;
    m_ppmDsp = nullptr;
}

int AudioGroup::getLastPpmStartOffset() const
{
    // The channel of the list's front entry, or 0 when empty.
    return m_ppmInputChannels.empty() ? 0 : m_ppmInputChannels.front()->channel();
}

int AudioGroup::getLastSplStartOffset() const
{
    return m_splInputChannels.empty() ? 0 : m_splInputChannels.front()->channel();
}

int AudioGroup::getPpmInputChannelIndex(int n) const
{
    // Out of range prints a note and returns 0.
    if (n < 0 || n >= int(m_ppmInputChannels.size())) {
        std::printf("AudioGroup::getPpmInputIndex: out of range: %i\n", n);
        return 0;
    }
    return m_ppmInputChannels.at(n)->channel();
}

// Maps channel n to domain index n up to the limit: a 6-channel mode on a 4-input domain gives
// indices 0 to 3. The loudness type is cleared here, so a caller must set a new one.
void AudioGroup::initByModeAndDomain()
{
    const int n = channelLimit();
    DomainIndices.clear();
    for (int channel = 0; channel < n; ++channel)
        DomainIndices.push_back(channel);
    initUserChannelLabels();
    initAnalogCalibrations10();
    LoudnessType.setObject(nullptr);
    initDownmixWeightings();
}

void AudioGroup::initUserChannelLabels()
{
    UserChannelLabels.clear();
    for (int channel = 0; channel < getChannelCount(); ++channel)
        UserChannelLabels << getLogicalChannelLabel(channel);
}

void AudioGroup::initAnalogCalibrations10()
{
    AnalogCalibrations10 = std::vector<int>(analogCalibrationSlots, defaultAnalogCalibration10);
}

void AudioGroup::initDownmixWeightings()
{
    DownmixWeightings = getDefaultDownmixWeightings();
}

// The mode's count capped by the domain's inputs, 0 without a mode, the mode's count alone without
// a domain, and never negative.
int AudioGroup::channelLimit() const
{
    const ::ChannelMode *mode = getChannelMode();
    int n = mode ? mode->getChannelCount() : 0;
    if (getDomain())
        n = std::min(n, getDomain()->getInputChannelCount());
    return std::max(n, 0);
}

// Trims only the domain indices; labels are padded with logical labels and calibrations padded to
// eight slots, while longer lists of either are kept.
void AudioGroup::boundLoadedLists()
{
    const int limit = channelLimit();
    if (getChannelCount() > limit) {
        std::printf("warning: AudioGroup::load: %i channels where mode and domain allow %i: the rest are dropped\n",
                    getChannelCount(), limit);
        DomainIndices.resize(size_t(limit));
    }
    while (UserChannelLabels.size() < getChannelCount())
        UserChannelLabels << getLogicalChannelLabel(UserChannelLabels.size());
    while (AnalogCalibrations10.size() < size_t(analogCalibrationSlots))
        AnalogCalibrations10.push_back(defaultAnalogCalibration10);
}

// Counts the instruments not in the own-core list; without GroupInstruments every name is empty,
// so every instrument counts.
int AudioGroup::pairInstrumentCount() const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    return int(std::count_if(m_instruments.begin(), m_instruments.end(), [instruments](const Instrument *instrument) {
        const QString name = instruments ? instruments->getClassName(instrument) : QString();
        return std::none_of(std::begin(ownCoreClassNames), std::end(ownCoreClassNames),
                            [&name](const char *className) { return name == QLatin1String(className); });
    }));
}

bool AudioGroup::holdsProgramMeter() const
{
    // A moving-coil instrument counts as a programme meter here too.
    return getInstrumentByClassName(QStringLiteral("ProgramMeterInstrument"))
        || getInstrumentByClassName(QStringLiteral("MovingCoilInstrument"));
}

int AudioGroup::channelCount() const
{
    return getChannelCount();
}

float AudioGroup::dbFor0dbfs() const
{
    return DbFor0dbfs.value;
}

int AudioGroup::analogCalibration(int channel) const
{
    return getAnalogCalibration(channel);
}

int AudioGroup::mcDspGroupIndex() const
{
    return m_mcDspGroupIndex;
}

bool AudioGroup::isDownmixMonitoring() const
{
    // Needs a surround mode and the downmix monitoring setting together.
    return getChannelMode() && getChannelMode()->isSurround() && MonitoringMode.getValue() == MonitoringModeDownmix;
}

QList<float> AudioGroup::downmixWeightings() const
{
    QList<float> weightings;
    for (float weighting : DownmixWeightings)
        weightings << weighting;
    return weightings;
}

QStringList AudioGroup::logicalChannelLabels() const
{
    return getChannelMode() ? getChannelMode()->getLogicalChannelLabels() : QStringList();
}

int AudioGroup::logicalChannelIndex(const QString &label) const
{
    // 0 when no mode is set.
    return getChannelMode() ? getChannelMode()->getLogicalChannelIndex(label) : 0;
}

QList<DspInputChannel *> &AudioGroup::ppmInputChannels()
{
    return m_ppmInputChannels;
}

QList<OutputData *> &AudioGroup::ppmOutputData()
{
    return m_ppmOutputData;
}

PpmDsp *AudioGroup::ppmDsp() const
{
    return m_ppmDsp;
}

void AudioGroup::setPpmDsp(PpmDsp *dsp)
{
    m_ppmDsp = dsp;
}

Dsp *AudioGroup::splDsp() const
{
    return m_splDsp;
}

DspLoudnessType *AudioGroup::dspLoudnessType() const
{
    // Hands out the group's own member, and only while a loudness type is set.
    return getLoudnessType() ? &m_dspLoudnessType : nullptr;
}

void AudioGroup::setMcDspGroupIndex(int index)
{
    m_mcDspGroupIndex = index;
}

int AudioGroup::channelModeType() const
{
    // -1 when no mode is set.
    return getChannelMode() ? getChannelMode()->getType() : -1;
}

int AudioGroup::layoutCode() const
{
    return getChannelMode() ? getChannelMode()->getLayoutCode() : 0;
}

void AudioGroup::setSplDsp(Dsp *dsp)
{
    m_splDsp = dsp;
}

QList<DspInputChannel *> &AudioGroup::splInputChannels()
{
    return m_splInputChannels;
}

QList<SplOutputData *> &AudioGroup::splOutputData()
{
    return m_splOutputData;
}

QList<OutputData *> &AudioGroup::loudnessOutputData()
{
    return m_loudnessOutputData;
}

void AudioGroup::setLoudnessSumIndex(int index)
{
    m_loudnessSumIndex = index;
}

// False without a mode or a loudness type; otherwise the mode fills the weights from the type.
bool AudioGroup::setupMonoDownmix(int *weights) const
{
    if (!getChannelMode() || !getLoudnessType())
        return false;
    getChannelMode()->setupMonoDownmix(weights, getLoudnessType());
    return true;
}

// Null when no radar instrument is visible or its processor instrument is not a
// DspRadarInstrument.
DspRadarInstrument *AudioGroup::activeRadarInstrument() const
{
    const GroupInstruments *instruments = GroupInstruments::instance();
    Instrument *radar = getActiveRadarInstrument();
    return radar && instruments ? dynamic_cast<DspRadarInstrument *>(instruments->dspInstrument(radar)) : nullptr;
}
