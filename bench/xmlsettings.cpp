// Reading and writing a large settings file with the settings store's own
// reader and writer, against QXmlStreamReader and QXmlStreamWriter on the
// same text in the same run. Both sides build, respectively write, the same
// tree. After the runs a table gives our reader's and writer's speed as a
// fraction of Qt's.

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

#include "ratioreporter.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int groupCount = 500;
const int valuesPerGroup = 39;

// About 2 MB: a root with 500 groups of 39 value elements each, 20,000
// elements in all, with the kinds of text settings files hold.
const QByteArray &settingsText()
{
    static const QByteArray text = [] {
        std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("Preset"));
        for (int g = 0; g < groupCount; ++g) {
            ConfigXmlNode *group = root->addChild("InstrumentGroup");
            for (int v = 0; v < valuesPerGroup; ++v) {
                const QString key = QString("InstrumentGroupSettingNumber%1").arg(v);
                switch (v % 4) {
                case 0: group->addInt(key, g * v - 500); break;
                case 1: group->addFloat(key, float(g) / float(v + 1)); break;
                case 2:
                    group->addValue(key, QString("\"Left %1\";\"Right\";\"Centre\";"
                                                 "\"A & B <1>\";\"Surround\"")
                                             .arg(g));
                    break;
                default:
                    group->addValue(key, "0.5,1,0.707107,-18,-23,-inf,12.5,0.25,1e-05,3.14159,-0.5,100,-70");
                    break;
                }
            }
        }
        return configXmlText(root.get());
    }();
    return text;
}

ConfigXmlNode *readWithQt(const QByteArray &text)
{
    QXmlStreamReader reader(text);
    ConfigXmlNode *root = nullptr;
    ConfigXmlNode *current = nullptr;
    QString pendingText;
    bool leaf = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            current = current ? current->addChild(reader.name().toString())
                              : (root = ConfigXmlNode::createRoot(reader.name().toString()));
            pendingText.clear();
            leaf = true;
            break;
        case QXmlStreamReader::Characters:
            if (leaf)
                pendingText += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (leaf)
                current->addText(pendingText);
            leaf = false;
            current = current->parent;
            break;
        default:
            break;
        }
    }
    return root;
}

void writeWithQt(QXmlStreamWriter &writer, const ConfigXmlNode *node)
{
    if (node->children.size() == 1 && node->children.front()->isText) {
        writer.writeTextElement(node->content, node->children.front()->content);
        return;
    }
    writer.writeStartElement(node->content);
    for (const ConfigXmlNode *child : node->children)
        writeWithQt(writer, child);
    writer.writeEndElement();
}

QByteArray writeWithQt(const ConfigXmlNode *root)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    writeWithQt(writer, root);
    return out;
}

void countBytes(benchmark::State &state, qint64 bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["elements"] = groupCount * (valuesPerGroup + 1) + 1;
}

ConfigXmlNode *readWithOwn(const QByteArray &text)
{
    return parseConfigXml(text);
}

// Reads the settings text into a tree and frees it, per iteration.
void readBenchmark(benchmark::State &state, ConfigXmlNode *(*read)(const QByteArray &))
{
    const QByteArray &text = settingsText();
    for (auto _ : state) {
        std::unique_ptr<ConfigXmlNode> root(read(text));
        benchmark::DoNotOptimize(root.get());
    }
    countBytes(state, text.size());
}

// Writes the tree of the settings text, per iteration.
void writeBenchmark(benchmark::State &state, QByteArray (*write)(const ConfigXmlNode *))
{
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(settingsText()));
    for (auto _ : state) {
        QByteArray out = write(root.get());
        benchmark::DoNotOptimize(out.data());
    }
    countBytes(state, settingsText().size());
}

BENCHMARK_CAPTURE(readBenchmark, ConfigXml, readWithOwn)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readBenchmark, QXmlStreamReader, readWithQt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeBenchmark, ConfigXml, configXmlText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeBenchmark, QXmlStreamWriter, writeWithQt)->Unit(benchmark::kMillisecond);

// Our reader and writer against Qt's: above 1.0, ours is the faster.
const std::vector<RatioReporter::Pair> ratioPairs = {
    {"readBenchmark/ConfigXml", "readBenchmark/QXmlStreamReader"},
    {"writeBenchmark/ConfigXml", "writeBenchmark/QXmlStreamWriter"},
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("settings text: %d bytes, %d elements\n", settingsText().size(),
                groupCount * (valuesPerGroup + 1) + 1);
    // Both readers must build the same tree for the comparison to be fair.
    std::unique_ptr<ConfigXmlNode> own(parseConfigXml(settingsText()));
    std::unique_ptr<ConfigXmlNode> qt(readWithQt(settingsText()));
    const bool same = configXmlText(own.get()) == settingsText()
                      && configXmlText(qt.get()) == settingsText();
    std::printf("both readers give the written tree: %s\n", same ? "yes" : "NO");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratioPairs);
    return 0;
}
