// Loading and saving a preset of 32 instrument groups through the preset
// manager, against reading and writing the same bytes with plain file calls,
// in two cases:
// - BENCH: the groups are records that hold their settings as values: the
//   cost measured is the manager's (file, tree, check, group list, atomic
//   write), with the groups' own reading and writing reduced to copying
//   values;
// - REAL: the program's own groups and instruments on the simulated standard
//   mainboard, every layer connected as at start-up: 31 audio groups, each
//   with a programme meter (stereo on the analogue and the S/PDIF domain, 5.1
//   on the AES domain, the loudness standards by turns), and the non-audio
//   group with the global keyboard. The editor offers at most eight audio
//   groups and the processors serve 16 channels; a preset file itself holds
//   any number, and loading one sets up no processor.

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/boardglobalconfighost.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/presetdomains.h"
#include "config/presetgroup.h"
#include "config/presetgroupfactory.h"
#include "config/presetprocessorreset.h"
#include "datamodel/configxmlnode.h"
#include "hardware/board/boardcontroller.h"

#include "ratioreporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

const int groupCount = 32;
const int instrumentsPerGroup = 4;
const int valuesPerInstrument = 40;

class BenchHost : public BoardGlobalConfigHost
{
public:
    QString firmwareVersion() const override { return QStringLiteral("KV5_1.62"); }
    QString chipId() const override { return QStringLiteral("0000-0000-0000"); }
    QString macAddress() const override { return QStringLiteral("00:00:00:00:00:00"); }
    QStringList presetNames() const override { return {QStringLiteral("BENCH")}; }
    void syncFileSystems() override {}
    void rebootSystem() override {}
    void exitApplication() override {}
    void runCommand(const QString &) override {}
};

// A group of instruments, each a list of values.
class BenchGroup : public PresetGroup
{
public:
    explicit BenchGroup(const QString &type) : m_type(type) {}

    QString typeName() const override { return m_type; }
    QString groupName() const override { return QString(); }
    void save(ConfigXmlNode *element) override
    {
        element->addInt(QStringLiteral("IdentifierColorIndex"), m_identifier);
        for (const std::vector<float> &instrument : m_instruments) {
            ConfigXmlNode *node = element->addChild(QStringLiteral("ProgramMeterInstrument"));
            for (size_t v = 0; v < instrument.size(); ++v)
                node->addFloat(QStringLiteral("Value%1").arg(v), instrument[v]);
        }
    }
    void load(ConfigXmlNode *element) override
    {
        m_identifier = element->getInt(QStringLiteral("IdentifierColorIndex"), 0);
        for (ConfigXmlNode *node : element->children) {
            if (node->isText || node->content != QLatin1String("ProgramMeterInstrument"))
                continue;
            std::vector<float> values;
            for (ConfigXmlNode *value : node->children) {
                if (!value->isText)
                    values.push_back(node->getFloat(value->content, 0.0f));
            }
            m_instruments.push_back(values);
        }
    }
    int identifierColorIndex() const override { return m_identifier; }
    void setIdentifierColorIndex(int index) override { m_identifier = index; }
    PresetGroup *copy() const override { return nullptr; }
    void removeAllInstruments() override { m_instruments.clear(); }
    QStringList possibleInstrumentClassNames() const override { return {}; }
    QStringList leftOutInstruments() const override { return {}; }
    QList<PresetInstrument *> instruments() const override { return {}; }

    QString m_type;
    int m_identifier = 0;
    std::vector<std::vector<float>> m_instruments;
};

class BenchFactory : public PresetGroupFactory
{
public:
    PresetGroup *createByType(const QString &type) override { return new BenchGroup(type); }
    bool isLoadable(ConfigXmlNode *) const override { return true; }
    PresetGroup *createDefaultGroup(const DefaultPresetLayout &) override { return nullptr; }
};

class BenchDomains : public PresetDomains
{
public:
    QStringList domainNames() const override { return {QStringLiteral("Digital")}; }
    void saveDomain(const QString &, ConfigXmlNode *element) override
    {
        element->addInt(QStringLiteral("InputChannelCount"), 8);
    }
    bool isDomainCompatible(ConfigXmlNode *) override { return true; }
    void saveOutputRouting(ConfigXmlNode *root) override { root->addChild(QStringLiteral("OutputRouting")); }
    void loadOutputRouting(ConfigXmlNode *) override {}
};

BenchHost host;
BenchFactory factory;
BenchDomains domains;

// One case: its preset's name and file, its bytes, and the manager's
// interfaces it runs with.
struct PresetCase
{
    QString name;
    QString file;
    QByteArray bytes;
    PresetGroupFactory *groups = nullptr;
    PresetDomains *board = nullptr;
    PresetProcessorReset *processors = nullptr;
};

PresetCase recordCase;
PresetCase realCase;

void use(const PresetCase &preset)
{
    PresetGroupFactory::install(preset.groups);
    PresetDomains::install(preset.board);
    PresetProcessorReset::install(preset.processors);
}

// Saves the manager's groups as the case's preset, reads its bytes and loads
// it again; true when the loaded preset gives the same bytes.
bool storeCase(PresetCase &preset, int groups)
{
    configManager.save(preset.name);
    preset.file = configManager.getPresetPath(-1) + ConfigManager::getPresetFilename(preset.name);
    QFile file(preset.file);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    preset.bytes = file.readAll();
    configManager.load(preset.name);
    return configManager.instrumentGroups().size() == groups && configManager.presetText() == preset.bytes;
}

// The real case's audio groups take turns over these domains and modes.
struct RealGroup
{
    const char *domain;
    const char *mode;
};

const RealGroup realGroups[] = {
    {"analog", "stereo"},
    {"digital SPDIF", "stereo"},
    {"digital", "5.1"},
};

void addRealGroups()
{
    const QStringList standards = loudnessTypeNames();
    for (int g = 0; g < groupCount - 1; ++g) {
        const RealGroup &kind = realGroups[g % std::size(realGroups)];
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName(QLatin1String(kind.domain)));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(QLatin1String(kind.mode)));
        group->setLoudnessType(createLoudnessType(standards.at(g % standards.size()), group));
        group->addInstrument(group->createInstrument(QStringLiteral("ProgramMeterInstrument")));
        configManager.addInstrumentGroup(group);
    }
    auto *group = new NonAudioGroup;
    group->addInstrument(group->createInstrument(QStringLiteral("GlobalKeyboardInstrument")));
    configManager.addInstrumentGroup(group);
}

// A unit laid out as on the device in a temporary folder, running in
// app/bin, with the shipped meter scales and the presets of both cases saved.
bool setUpUnit(const QTemporaryDir &dir)
{
    const QString root = dir.path();
    for (const char *folder : {"board/dev", "configfs", "app/bin"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    QFile environment(root + QStringLiteral("/board/dev/environment"));
    if (!environment.open(QIODevice::WriteOnly) || environment.write(QByteArray(0x40000, '\0')) != 0x40000)
        return false;
    environment.close();
    std::error_code error;
    std::filesystem::copy(INSTRUMENTS_SOURCE_DIR "/device/app/scale", QFile::encodeName(root + "/app/scale").constData(),
                          std::filesystem::copy_options::recursive, error);
    setenv("INSTRUMENTS_SIMBOARD", QFile::encodeName(root + QStringLiteral("/board")).constData(), 1);
    QDir::setCurrent(root + QStringLiteral("/app/bin"));

    GlobalConfigHost::install(&host);
    initAllDefines();
    globalConfig.init(false);
    globalConfig.load();
    globalConfig.save(false);
    globalConfig.load();
    boardControllerInstance.init();
    connectLayers();
    realCase = {QStringLiteral("REAL"), {}, {}, PresetGroupFactory::instance(), PresetDomains::instance(),
                PresetProcessorReset::instance()};
    recordCase = {QStringLiteral("BENCH"), {}, {}, &factory, &domains, nullptr};

    use(recordCase);
    configManager.load(QStringLiteral("DEFAULT"));
    for (int g = 0; g < groupCount; ++g) {
        auto *group = new BenchGroup(QStringLiteral("AudioGroup"));
        for (int i = 0; i < instrumentsPerGroup; ++i) {
            std::vector<float> values;
            for (int v = 0; v < valuesPerInstrument; ++v)
                values.push_back(float(g * 1000 + i * 100 + v) / 7.0f);
            group->m_instruments.push_back(values);
        }
        configManager.addInstrumentGroup(group);
    }
    if (!storeCase(recordCase, groupCount))
        return false;

    use(realCase);
    configManager.load(QStringLiteral("DEFAULT"));
    configManager.deleteInstrumentGroups();
    addRealGroups();
    return storeCase(realCase, groupCount);
}

void countBytes(benchmark::State &state, const PresetCase &preset)
{
    state.SetBytesProcessed(state.iterations() * preset.bytes.size());
}

void loadPreset(benchmark::State &state, const PresetCase &preset)
{
    use(preset);
    for (auto _ : state)
        configManager.load(preset.name);
    countBytes(state, preset);
}

void readFile(benchmark::State &state, const PresetCase &preset)
{
    for (auto _ : state) {
        QFile file(preset.file);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    countBytes(state, preset);
}

// Every save writes: the first group's identifier colour changes by turns.
void savePreset(benchmark::State &state, const PresetCase &preset)
{
    use(preset);
    configManager.load(preset.name);
    PresetGroup *group = configManager.instrumentGroups().first();
    for (auto _ : state) {
        group->setIdentifierColorIndex(group->identifierColorIndex() == 1 ? 2 : 1);
        if (!configManager.save())
            state.SkipWithError("save wrote nothing");
    }
    countBytes(state, preset);
}

void writeFile(benchmark::State &state, const PresetCase &preset)
{
    for (auto _ : state) {
        QFile file(preset.file);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(preset.bytes);
    }
    countBytes(state, preset);
}

void loadPreset(benchmark::State &state)
{
    loadPreset(state, recordCase);
}

void readFile(benchmark::State &state)
{
    readFile(state, recordCase);
}

void savePreset(benchmark::State &state)
{
    savePreset(state, recordCase);
}

void writeFile(benchmark::State &state)
{
    writeFile(state, recordCase);
}

void loadRealPreset(benchmark::State &state)
{
    loadPreset(state, realCase);
}

void readRealFile(benchmark::State &state)
{
    readFile(state, realCase);
}

void saveRealPreset(benchmark::State &state)
{
    savePreset(state, realCase);
}

void writeRealFile(benchmark::State &state)
{
    writeFile(state, realCase);
}

BENCHMARK(loadPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(readFile)->Unit(benchmark::kMillisecond);
BENCHMARK(savePreset)->Unit(benchmark::kMillisecond);
BENCHMARK(writeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(loadRealPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(readRealFile)->Unit(benchmark::kMillisecond);
BENCHMARK(saveRealPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(writeRealFile)->Unit(benchmark::kMillisecond);

// Below 1.0 the manager takes that fraction of the plain call's speed.
const std::vector<RatioReporter::Pair> ratioPairs = {
    {"loadPreset", "readFile"},
    {"savePreset", "writeFile"},
    {"loadRealPreset", "readRealFile"},
    {"saveRealPreset", "writeRealFile"},
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !setUpUnit(dir)) {
        std::fprintf(stderr, "the unit could not be set up\n");
        return 1;
    }
    for (const PresetCase *preset : {&recordCase, &realCase})
        std::printf("preset %s: %d groups, %d bytes\n", qPrintable(preset->name), groupCount, preset->bytes.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratioPairs);
    configManager.deleteInstrumentGroups();
    use(PresetCase());
    return 0;
}
