#include "config/instrumentgroup/audiogroup.h"

#include "config/instrumentgroup/groupdomains.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/instrumentgroup/grouploudnesstypes.h"
#include "config/instrumentgroup/groupmenus.h"
#include "config/instrumentgroup/grouppresetmanager.h"
#include "config/instrumentgroup/groupsignalprocessors.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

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

QString freeGroupName()
{
    const GroupPresetManager *presetManager = GroupPresetManager::instance();
    const std::vector<InstrumentGroup *> groups =
        presetManager ? presetManager->getInstrumentGroups() : std::vector<InstrumentGroup *>();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("GRP-") + QString::number(n);
        const bool taken = std::any_of(groups.begin(), groups.end(), [&](const InstrumentGroup *group) {
            return group && group->name.getValue() == candidate;
        });
        if (!taken)
            return candidate;
    }
}

} // namespace

AudioGroup::AudioGroup()
{
    ChannelMode.init(nullptr, QStringLiteral("ChannelMode"), QStringLiteral("Mode"));
    DomainIndices.init(this, QStringLiteral("DomainIndices"));
    UserChannelLabels.init(this, QStringLiteral("UserChannelLabels"));
    initAnalogCalibrations10();
    AnalogCalibrations10.init(this, QStringLiteral("AnalogCalibrations10"));
    LoudnessType.init(this, QStringLiteral("LoudnessType"), QStringLiteral("Loudness Type"));
    DbFor0dbfs.init(this, QStringLiteral("DbFor0dbfs"), QStringLiteral("dBu / 0 dBFS"), 15.0f, 14.0f, 24.0f, 15.0f,
                    QStringLiteral("dBu"));
    MonitoringMode.init(this, QStringLiteral("MonitoringMode"), QStringLiteral("Monitoring Mode"),
                        enumItems<::MonitoringMode>(), MonitoringModeLR);
    DownmixWeightings.init(this, QStringLiteral("DownmixWeightings"));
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
    const GroupDomains *domains = GroupDomains::instance();
    return m_domain && domains && domains->isDigital(m_domain);
}

void AudioGroup::save(ConfigXmlNode *element)
{
    InstrumentGroup::save(element);
    if (const ::ChannelMode *mode = getChannelMode())
        element->addValue(QStringLiteral("ChannelMode"), mode->name.getValue());
    const GroupDomains *domains = GroupDomains::instance();
    if (m_domain && domains)
        element->addValue(QStringLiteral("Domain"), domains->getName(m_domain));
}

void AudioGroup::load(ConfigXmlNode *element)
{
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    if (ConfigXmlNode *typeElement = element->findChild(QStringLiteral("LoudnessType"))) {
        if (types) {
            const QString typeName = typeElement->getString(QStringLiteral("Name"), QString());
            ::LoudnessType *type = types->createLoudnessType(typeName, this);
            if (type)
                types->load(type, typeElement);
            LoudnessType.setObject(type);
        }
    }
    if (!LoudnessType.getObject() && types)
        LoudnessType.setObject(types->createSplLoudnessType(this));

    const QString modeName = element->getString(QStringLiteral("ChannelMode"), QString());
    const QString domainName = element->getString(QStringLiteral("Domain"), QString());
    const GroupPresetManager *presetManager = GroupPresetManager::instance();
    const GroupDomains *domains = GroupDomains::instance();
    ChannelMode.setObject(presetManager ? presetManager->getChannelModeByName(modeName) : nullptr);
    m_domain = domains ? domains->getDomainByName(domainName) : nullptr;
    if (!getChannelMode() || !m_domain) {
        std::printf("warning: channelMode or domain not found. channelMode: %s, domain: %s\n",
                    modeName.toLatin1().constData(), domainName.toLatin1().constData());
        return;
    }

    InstrumentGroup::load(element);
    boundLoadedLists();
    ::LoudnessType *type = LoudnessType.getObject();
    if (type && types && types->getChannelWeightingCount(type) < getChannelCount())
        types->initChannelWeightings(type);
    if (int(DownmixWeightings.size()) < getChannelCount())
        initDownmixWeightings();
}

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
    QStringList names;
    const GroupInstrumentFactory *factory = GroupInstrumentFactory::instance();
    ::LoudnessType *type = getLoudnessType();
    if (!factory || !m_domain || !getChannelMode() || !type)
        return names;
    for (const char *className : instrumentClassNames) {
        if (factory->isAllowed(QString::fromLatin1(className), this, type))
            names << QString::fromLatin1(className);
    }
    return names;
}

QStringList AudioGroup::getPossibleInstrumentClassNames()
{
    const QStringList candidates = getNotCreatedInstrumentClassNames();
    const GroupSignalProcessors *processors = GroupSignalProcessors::instance();
    if (!processors)
        return candidates;
    processors->createInstrumentsForResourceTest();
    QStringList names;
    for (const QString &className : candidates) {
        if (processors->isInstrumentPossible(className, this))
            names << className;
    }
    return names;
}

Instrument *AudioGroup::createInstrument(const QString &className)
{
    const GroupInstrumentFactory *factory = GroupInstrumentFactory::instance();
    return factory ? factory->createByType(className, this) : nullptr;
}

int AudioGroup::getChannelCount() const
{
    return int(DomainIndices.size());
}

QString AudioGroup::getUserChannelLabel(int channel) const
{
    if (channel < 0 || channel >= getChannelCount())
        return QString();
    if (channel < UserChannelLabels.size())
        return UserChannelLabels.at(channel);
    return getLogicalChannelLabel(channel);
}

void AudioGroup::setChannelMode(::ChannelMode *mode)
{
    ChannelMode.setObject(mode);
    if (mode && m_domain)
        initByModeAndDomain();
}

::ChannelMode *AudioGroup::getChannelMode() const
{
    return ChannelMode.getObject();
}

void AudioGroup::setDomain(::Domain *domain)
{
    m_domain = domain;
    if (domain && getChannelMode())
        initByModeAndDomain();
}

::Domain *AudioGroup::getDomain() const
{
    return m_domain;
}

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

void AudioGroup::setLoudnessType(::LoudnessType *type)
{
    LoudnessType.setObject(type);
    deleteInstruments();
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    if (type && types)
        types->initChannelWeightings(type);
}

::LoudnessType *AudioGroup::getLoudnessType() const
{
    return LoudnessType.getObject();
}

std::vector<::ChannelMode *> AudioGroup::getPossibleChannelModes() const
{
    std::vector<::ChannelMode *> modes;
    const GroupPresetManager *presetManager = GroupPresetManager::instance();
    const GroupDomains *domains = GroupDomains::instance();
    if (!m_domain || !presetManager || !domains)
        return modes;
    const int inputs = domains->getInputChannelCount(m_domain);
    const GroupSignalProcessors *processors = GroupSignalProcessors::instance();
    for (::ChannelMode *mode : presetManager->getChannelModes()) {
        if (!mode)
            continue;
        const bool processorsAllow = !processors || processors->isAudioGroupPossible(mode->getChannelCount());
        if (processorsAllow && (mode->hasVariableChannelCount() || inputs >= mode->getChannelCount()))
            modes.push_back(mode);
    }
    return modes;
}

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

int AudioGroup::calculateAudioInputRouting(int channel) const
{
    const GroupDomains *domains = GroupDomains::instance();
    if (!m_domain || !domains)
        return noFpgaInput;
    return domains->getFpgaInput(m_domain, getDomainIndex(channel));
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

void AudioGroup::setUserChannelLabel(int channel, const QString &label)
{
    if (channel < 0 || channel >= getChannelCount())
        return;
    while (UserChannelLabels.size() <= channel)
        UserChannelLabels << getLogicalChannelLabel(UserChannelLabels.size());
    UserChannelLabels[channel] = label;
}

int AudioGroup::getAnalogCalibration(int slot) const
{
    if (slot < 0 || slot >= int(AnalogCalibrations10.size()))
        return defaultAnalogCalibration10;
    return AnalogCalibrations10[size_t(slot)];
}

QString AudioGroup::getAnalogCalibrationValue(int slot) const
{
    return QStringLiteral("%1 dBu").arg(getAnalogCalibration(slot) / 10.0, 0, 'f', 1);
}

QString AudioGroup::getAnalogCalibrationButtonLabel(int channel) const
{
    return QStringLiteral("%1\n%2").arg(getUserChannelLabel(channel), getAnalogCalibrationValue(channel));
}

QString AudioGroup::getLoudnessTypeLabel() const
{
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    if (!getLoudnessType() || !types)
        return QStringLiteral("undefined");
    return types->getLabel(getLoudnessType());
}

bool AudioGroup::isSplLoudnessType() const
{
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    return getLoudnessType() && types && types->isSplLoudnessType(getLoudnessType());
}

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
    const GroupSignalProcessors *processors = GroupSignalProcessors::instance();
    if (!processors)
        return;
    for (OutputData *output : m_loudnessOutputData)
        processors->resetPeakHold(output);
}

void AudioGroup::updateOutputPeakHolds()
{
    const GroupSignalProcessors *processors = GroupSignalProcessors::instance();
    if (!processors)
        return;
    for (OutputData *output : m_loudnessOutputData)
        processors->updatePeakHold(output);
}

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
    return m_ppmInputChannels.empty() ? 0 : inputChannelNumber(m_ppmInputChannels, 0);
}

int AudioGroup::getLastSplStartOffset() const
{
    return m_splInputChannels.empty() ? 0 : inputChannelNumber(m_splInputChannels, 0);
}

int AudioGroup::getPpmInputChannelIndex(int n) const
{
    if (n < 0 || n >= int(m_ppmInputChannels.size())) {
        std::printf("AudioGroup::getPpmInputIndex: out of range: %i\n", n);
        return 0;
    }
    return inputChannelNumber(m_ppmInputChannels, n);
}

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

int AudioGroup::channelLimit() const
{
    const ::ChannelMode *mode = getChannelMode();
    int n = mode ? mode->getChannelCount() : 0;
    const GroupDomains *domains = GroupDomains::instance();
    if (m_domain && domains)
        n = std::min(n, domains->getInputChannelCount(m_domain));
    return std::max(n, 0);
}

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

int AudioGroup::inputChannelNumber(const std::vector<DspInputChannel *> &channels, int n) const
{
    const GroupSignalProcessors *processors = GroupSignalProcessors::instance();
    return processors ? processors->getInputChannelNumber(channels[size_t(n)]) : 0;
}
