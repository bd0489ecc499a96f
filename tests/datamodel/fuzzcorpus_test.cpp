#include "fuzz/configxmlexercise.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Every seed of the reader's fuzz corpus runs cleanly under the sanitizers of
// the test build, whole and cut at every length.
TEST(ConfigXmlFuzzCorpus, SeedsAndTheirPrefixesReadCleanly)
{
    const QDir corpus(QStringLiteral(TEST_SOURCE_DIR "/fuzz/corpus/configxml"));
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString &seed : seeds) {
        QFile file(corpus.filePath(seed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.toStdString();
        const QByteArray bytes = file.readAll();
        for (int length = 0; length <= bytes.size(); ++length) {
            // A copy of exactly that length, so ASan sees any read beyond it.
            const std::string cut(bytes.constData(), size_t(length));
            exerciseConfigXml(cut.data(), cut.size());
        }
    }
}

TEST(ConfigXmlFuzzCorpus, RandomBytesOfTheMarkupAlphabet)
{
    std::mt19937 random(12345);
    const char alphabet[] = "<>/?&;!ab \n\t\"=\xe9";
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 64, ' ');
        for (char &c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        exerciseConfigXml(text.data(), text.size());
    }
}

} // namespace
