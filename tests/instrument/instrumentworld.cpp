/*
 * Stands in for the device around the instruments under test. It installs itself and a fixed
 * mainboard as the global hosts the instruments query, and answers each group query by reading a
 * GroupRecord. Tests create these records through addGroup and pass them around as opaque
 * InstrumentGroup or AudioGroup pointers; the handle casts only reinterpret the record's address,
 * so record() turns any such pointer straight back into its record. Construction also builds the
 * global item lists and loads the meter scales, once per process, and destruction uninstalls every
 * host. Loudness start and stop set the record's running flag, then call into each loudness
 * instrument the record lists.
 */
#include "instrumentworld.h"

#include "config/configmanager.h"
#include "config/integrationtime.h"
#include "datamodel/colorpalettes.h"
#include "config/meterscalemanager.h"
#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/movingcoildefines.h"
#include "instrument/programmeterdefines.h"
#include "instrument/statusinstrumentdefines.h"
#include "instrument/radarinstrumentdefines.h"
#include "instrument/rtadefines.h"
#include "instrument/vectorscopedefines.h"
#include "instrument/tracklayout.h"
#include "menubase/action.h"
#include "utility/dspvalueformat.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A scale file written next to the shipped ones, under this file name and with exactly this text.
struct WorldScale
{
    const char *fileName;
    const char *text;
};


// A digital true-peak scale and an analogue scale corrected for the NHK
// reference with an analogue gain stage, which no shipped scale is.
const WorldScale worldScales[] = {
    {"TestTruePeak.ska", "@ScaleName TestTruePeak\n@ShortName TestTP\n@Domain DIGITAL\n@TruePeak\n"
                         "@INTEGRATIONTIMELIST Sample, 10\n@INTEGRATIONTIMEDEFAULT 10\n"
                         ":-60, 0, , *, , , , -60\n:0, 1000, *, *, , , , 0\n"},
    {"TestPlain.ska", "@ScaleName TestPlain\n@Domain DIGITAL\n:-60, 0, , *, , , , -60\n:0, 1000, *, *, , , , 0\n"},
    {"TestReference.ska", "@ScaleName TestReference\n@ShortName TestRef\n@Domain ANALOG\n"
                          "@CorrectForReference\n@AGain 20\n@DGain 20\n@NumThreshold -42.7\n"
                          ":-60, 0, , *, , , , -60\n:0, 1000, *, *, , , , 0\n"},
};

// The defines and the loaded scales are process-wide while the constructor runs this for every
// world, so the static flag makes every world after the first skip all of it.
void buildDefinesOnce()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    dspValueFormat.init();
    initActionDefines();
    initIntegrationTimeDefines();
    initBarInstrumentDefines();
    initProgramMeterDefines();
    initMovingCoilDefines();
    initLraDefines();
    initDialnormDefines();
    initRadarInstrumentDefines();
    initRtaDefines();
    initVectorscopeDefines();
    initButtonsConfigDefines();
    initAesEbuStatusDefines();
    initTimecodeReaderDefines();
    initLoudnessTypeDefines();
    initSplLoudnessTypeDefines();
    TrackLayout::initTrackLayouts();
    // The shipped scales and two of the tests' own, read as start-up reads
    // them from "../scale/".
    static QTemporaryDir app;
    // The static temporary directory lives until the process ends, so the scale files stay on
    // disk; "bin" exists only to be made current below, so that "../scale/" resolves to the folder
    // filled here.
    QDir(app.path()).mkpath("bin");
    QDir(app.path()).mkpath("scale");
    const QDir folder(app.filePath("scale"));
    const QDir shipped(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
    // Copy results are not looked at, so with an empty or absent source folder only the test
    // scales below are loaded.
    for (const QString &name : shipped.entryList({"*.ska"}, QDir::Files))
        QFile::copy(shipped.filePath(name), folder.filePath(name));
    for (const WorldScale &scale : worldScales) {
        QFile file(folder.filePath(QString::fromLatin1(scale.fileName)));
        // Only a file that opens for writing gets its text; any other is simply absent from the
        // folder.
        if (file.open(QIODevice::WriteOnly))
            file.write(scale.text);
    }
    // The working directory belongs to the whole process, so it is put back right after the scales
    // are read.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(app.filePath("bin"));
    meterScaleManagerInstance.loadScales();
    QDir::setCurrent(previous);
}

} // namespace

InstrumentWorld::InstrumentWorld()
{
    // The board and palettes are installed before buildDefinesOnce, so the one-time set-up already
    // finds this world's hosts.
    GlobalConfigHost::install(&m_board);
    ColorPalettes::install(&ConfigManager::palettes());
    buildDefinesOnce();
    InstrumentGroupQueries::install(this);
    ActionHost::install(this);
}

InstrumentWorld::~InstrumentWorld()
{
    // Every host is reset to null, so none keeps pointing at this world once its members are gone.
    InstrumentGroupQueries::install(nullptr);
    ActionHost::install(nullptr);
    GlobalConfigHost::install(nullptr);
    ColorPalettes::install(nullptr);
}

GroupRecord *InstrumentWorld::addGroup()
{
    // Records are held through unique_ptr, so growing the vector moves only the pointers and every
    // handed-out record keeps its address.
    m_groups.push_back(std::make_unique<GroupRecord>());
    return m_groups.back().get();
}

InstrumentGroup *InstrumentWorld::group(GroupRecord *record)
{
    // A handle is the record's own address; record() casts it back.
    return reinterpret_cast<InstrumentGroup *>(record);
}

AudioGroup *InstrumentWorld::audioGroup(GroupRecord *record)
{
    return reinterpret_cast<AudioGroup *>(record);
}

// Takes const void* so that any handle type, audio, non-audio or instrument group, converts to it
// implicitly.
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
    // Null stays null, and a record with audio false also gives null, which is how a non-audio
    // group shows.
    return group && record(group)->audio ? reinterpret_cast<AudioGroup *>(group) : nullptr;
}

DspAudioGroup *InstrumentWorld::getDspAudioGroup(AudioGroup *group) const
{
    return record(group)->dsp;
}

bool InstrumentWorld::isDigital(const InstrumentGroup *group) const
{
    return record(group)->digital;
}

bool InstrumentWorld::isStereo(const AudioGroup *group) const
{
    return record(group)->stereo;
}

bool InstrumentWorld::isSingle(const AudioGroup *group) const
{
    return record(group)->single;
}

int InstrumentWorld::getBarChannelCount(const AudioGroup *group) const
{
    const GroupRecord *found = record(group);
    // Example: a multichannel record labelled L, R, C gives 3 bars; the default record, not
    // multichannel, gives 1 bar whatever its labels.
    return found->multichannel ? found->labels.size() : 1;
}

int InstrumentWorld::getChannelCount(const AudioGroup *group) const
{
    return record(group)->labels.size();
}

QString InstrumentWorld::getUserChannelLabel(const AudioGroup *group, int channel) const
{
    // QStringList::value gives an empty string for a channel outside the labels.
    return record(group)->labels.value(channel);
}

QStringList InstrumentWorld::getUserChannelLabels(const AudioGroup *group) const
{
    return record(group)->labels;
}

int InstrumentWorld::getAnalogCalibration(const AudioGroup *group, int channel) const
{
    const std::vector<int> &calibrations = record(group)->calibrations;
    // Channels without an entry (negative ones, ones past the end, or every channel when no
    // calibrations were set) report 60.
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
    // Returns a copy of the public list that tests fill directly.
    return presetInstruments;
}

std::vector<OutputData *> InstrumentWorld::getLoudnessOutputData(const AudioGroup *group) const
{
    return record(group)->loudnessOutputs;
}

bool InstrumentWorld::isLoudnessRunning(const AudioGroup *group) const
{
    return record(group)->loudnessRunning;
}

namespace {

// What the group does: the flag, then every loudness instrument it holds.
void forLoudnessInstruments(AudioGroup *group, void (LoudnessInstrument::*method)())
{
    // The dynamic_cast skips listed instruments of any other kind.
    for (Instrument *instrument : InstrumentWorld::record(group)->instruments) {
        if (auto *loudness = dynamic_cast<LoudnessInstrument *>(instrument))
            (loudness->*method)();
    }
}

GroupRecord *writable(AudioGroup *group)
{
    // The record came from addGroup as a non-const object, so dropping const lets the const query
    // methods change the running flag.
    return const_cast<GroupRecord *>(InstrumentWorld::record(group));
}

} // namespace

void InstrumentWorld::startLoudness(AudioGroup *group) const
{
    if (!group)
        return;
    // The flag changes before the instruments are called, so an instrument that asks
    // isLoudnessRunning while starting already sees true.
    writable(group)->loudnessRunning = true;
    forLoudnessInstruments(group, &LoudnessInstrument::start);
}

void InstrumentWorld::stopLoudness(AudioGroup *group) const
{
    if (!group)
        return;
    writable(group)->loudnessRunning = false;
    forLoudnessInstruments(group, &LoudnessInstrument::stop);
}

void InstrumentWorld::resetLoudness(AudioGroup *group) const
{
    // Reset reaches only the instruments; the running flag stays as it was.
    forLoudnessInstruments(group, &LoudnessInstrument::resetLoudness);
}

void InstrumentWorld::addInstrumentAction(Instrument *owner, Action *action)
{
    owner->addAction(action);
}

void InstrumentWorld::actionChanged()
{
}

Domain *InstrumentWorld::getDomain(const AudioGroup *) const
{
    // Groups here have no domain.
    return nullptr;
}

ChannelMode *InstrumentWorld::getChannelMode(const AudioGroup *group) const
{
    return record(group)->channelMode;
}

int InstrumentWorld::getDomainIndex(const AudioGroup *group, int channel) const
{
    // A channel maps to itself while inside the labels and to -1 otherwise; for example channel 2
    // on the default L/R record gives -1.
    return channel >= 0 && channel < getChannelCount(group) ? channel : -1;
}

int InstrumentWorld::getPpmInputChannelIndex(const AudioGroup *group, int channel) const
{
    // Uses the same mapping as the domain index.
    return getDomainIndex(group, channel);
}
