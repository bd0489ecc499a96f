// Loading and saving a preset of 32 instrument groups through the preset
// manager, against reading and writing the same bytes with plain file calls.
// The groups are records that hold their settings as values: the cost
// measured is the manager's (file, tree, check, group list, atomic write),
// with the groups' own reading and writing reduced to copying values.

#include "config/boardglobalconfighost.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/globalconfigdefines.h"
#include "config/presetdomains.h"
#include "config/presetgroup.h"
#include "config/presetgroupfactory.h"
#include "datamodel/configxmlnode.h"

#include "ratioreporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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
    QList<PresetInstrument *> instruments() const override { return {}; }

    QString m_type;
    int m_identifier = 0;
    std::vector<std::vector<float>> m_instruments;
};

class BenchFactory : public PresetGroupFactory
{
public:
    PresetGroup *createByType(const QString &type) override { return new BenchGroup(type); }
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
QString presetFile;
QByteArray presetBytes;

// A unit laid out as on the device in a temporary folder, running in
// app/bin, with the preset BENCH of 32 groups saved.
bool setUpUnit(const QTemporaryDir &dir)
{
    const QString root = dir.path();
    for (const char *folder : {"board/dev", "configfs", "app/bin"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    QFile environment(root + QStringLiteral("/board/dev/environment"));
    if (!environment.open(QIODevice::WriteOnly) || environment.write(QByteArray(0x40000, '\0')) != 0x40000)
        return false;
    environment.close();
    setenv("INSTRUMENTS_SIMBOARD", QFile::encodeName(root + QStringLiteral("/board")).constData(), 1);
    QDir::setCurrent(root + QStringLiteral("/app/bin"));

    GlobalConfigHost::install(&host);
    PresetGroupFactory::install(&factory);
    PresetDomains::install(&domains);
    initGlobalConfigDefines();
    globalConfig.init(false);
    globalConfig.load();
    globalConfig.save(false);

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
    configManager.save(QStringLiteral("BENCH"));
    presetFile = configManager.getPresetPath(-1) + ConfigManager::getPresetFilename(QStringLiteral("BENCH"));
    QFile file(presetFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    presetBytes = file.readAll();
    configManager.load(QStringLiteral("BENCH"));
    return configManager.instrumentGroups().size() == groupCount && configManager.presetText() == presetBytes;
}

void countBytes(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * presetBytes.size());
}

void loadPreset(benchmark::State &state)
{
    for (auto _ : state)
        configManager.load(QStringLiteral("BENCH"));
    countBytes(state);
}

void readFile(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(presetFile);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    countBytes(state);
}

// Every save writes: one value of the first group changes by turns.
void savePreset(benchmark::State &state)
{
    auto *group = static_cast<BenchGroup *>(configManager.instrumentGroups().first());
    float &value = group->m_instruments[0][0];
    for (auto _ : state) {
        value = value == 1.0f ? 2.0f : 1.0f;
        if (!configManager.save())
            state.SkipWithError("save wrote nothing");
    }
    countBytes(state);
}

void writeFile(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(presetFile);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(presetBytes);
    }
    countBytes(state);
}

BENCHMARK(loadPreset)->Unit(benchmark::kMillisecond);
BENCHMARK(readFile)->Unit(benchmark::kMillisecond);
BENCHMARK(savePreset)->Unit(benchmark::kMillisecond);
BENCHMARK(writeFile)->Unit(benchmark::kMillisecond);

// Below 1.0 the manager takes that fraction of the plain call's speed.
const std::vector<RatioReporter::Pair> ratioPairs = {
    {"loadPreset", "readFile"},
    {"savePreset", "writeFile"},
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
    std::printf("preset: %d groups, %d bytes\n", groupCount, presetBytes.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratioPairs);
    PresetGroupFactory::install(nullptr);
    PresetDomains::install(nullptr);
    return 0;
}
