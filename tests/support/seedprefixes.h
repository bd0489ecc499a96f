#ifndef TESTS_SUPPORT_SEEDPREFIXES_H
#define TESTS_SUPPORT_SEEDPREFIXES_H

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Runs `exercise` on every seed of a fuzz corpus (fuzz/corpus/<name>/ of the
// source tree), whole and cut at every length; each cut is a copy of exactly
// that length, so ASan sees any read beyond it.
inline void forEachSeedPrefix(const char *corpusName, const std::function<void(const char *, size_t)> &exercise)
{
    const QDir corpus(QStringLiteral(TEST_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(corpusName));
    const QStringList seeds = corpus.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty()) << corpusName;
    for (const QString &seed : seeds) {
        QFile file(corpus.filePath(seed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.toStdString();
        const QByteArray bytes = file.readAll();
        for (int length = 0; length <= bytes.size(); ++length) {
            const std::string cut(bytes.constData(), size_t(length));
            exercise(cut.data(), cut.size());
        }
    }
}

#endif
