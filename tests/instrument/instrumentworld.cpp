#include "instrumentworld.h"

#include "config/configmanager.h"
#include "config/integrationtime.h"
#include "datamodel/colorpalettes.h"
#include "config/meterscalemanager.h"
#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "instrument/programmeterdefines.h"
#include "instrument/tracklayout.h"
#include "menubase/action.h"

#include <QDir>

namespace {

void buildDefinesOnce()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    initActionDefines();
    initIntegrationTimeDefines();
    initBarInstrumentDefines();
    initProgramMeterDefines();
    initButtonsConfigDefines();
    TrackLayout::initTrackLayouts();
    // The shipped scales, read as start-up reads them from "../scale/".
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
    meterScaleManagerInstance.loadScales();
    QDir::setCurrent(previous);
}

} // namespace

InstrumentWorld::InstrumentWorld()
{
    GlobalConfigHost::install(&m_board);
    ColorPalettes::install(&ConfigManager::palettes());
    buildDefinesOnce();
    InstrumentGroupQueries::install(this);
    ActionHost::install(this);
}

InstrumentWorld::~InstrumentWorld()
{
    InstrumentGroupQueries::install(nullptr);
    ActionHost::install(nullptr);
    GlobalConfigHost::install(nullptr);
    ColorPalettes::install(nullptr);
}

GroupRecord *InstrumentWorld::addGroup()
{
    m_groups.push_back(std::make_unique<GroupRecord>());
    return m_groups.back().get();
}

InstrumentGroup *InstrumentWorld::group(GroupRecord *record)
{
    return reinterpret_cast<InstrumentGroup *>(record);
}

AudioGroup *InstrumentWorld::audioGroup(GroupRecord *record)
{
    return reinterpret_cast<AudioGroup *>(record);
}

const GroupRecord *InstrumentWorld::record(const void *group)
{
    return static_cast<const GroupRecord *>(group);
}

InstrumentGroup *InstrumentWorld::asInstrumentGroup(AudioGroup *group) const
{
    return reinterpret_cast<InstrumentGroup *>(group);
}

InstrumentGroup *InstrumentWorld::asInstrumentGroup(NonAudioGroup *group) const
{
    return reinterpret_cast<InstrumentGroup *>(group);
}

AudioGroup *InstrumentWorld::asAudioGroup(InstrumentGroup *group) const
{
    return group && record(group)->audio ? reinterpret_cast<AudioGroup *>(group) : nullptr;
}

bool InstrumentWorld::isDigital(const InstrumentGroup *group) const
{
    return record(group)->digital;
}

bool InstrumentWorld::isStereo(const AudioGroup *group) const
{
    return record(group)->stereo;
}

int InstrumentWorld::getChannelCount(const AudioGroup *group) const
{
    return record(group)->labels.size();
}

QString InstrumentWorld::getUserChannelLabel(const AudioGroup *group, int channel) const
{
    return record(group)->labels.value(channel);
}

QStringList InstrumentWorld::getUserChannelLabels(const AudioGroup *group) const
{
    return record(group)->labels;
}

int InstrumentWorld::getAnalogCalibration(const AudioGroup *group, int channel) const
{
    const std::vector<int> &calibrations = record(group)->calibrations;
    return channel >= 0 && size_t(channel) < calibrations.size() ? calibrations[size_t(channel)] : 60;
}

std::vector<TrackLayout *> InstrumentWorld::getPossibleTrackLayouts(const AudioGroup *group) const
{
    return record(group)->trackLayouts;
}

LoudnessType *InstrumentWorld::getLoudnessType(const AudioGroup *group) const
{
    return record(group)->loudnessType;
}

bool InstrumentWorld::isSplLoudnessType(const AudioGroup *group) const
{
    return record(group)->splLoudnessType;
}

std::vector<Instrument *> InstrumentWorld::getPresetInstruments() const
{
    return presetInstruments;
}

void InstrumentWorld::addInstrumentAction(Instrument *owner, Action *action)
{
    owner->addAction(action);
}

void InstrumentWorld::actionChanged()
{
}
