// What the device ships for each language the system settings offer: the
// translation file the build compiles, and a help page in that language for
// every page the English help has.
#include "config/globalconfig.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

const QString helpRoot = QStringLiteral(TEST_SOURCE_DIR "/device/app/language/");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Languages, EveryOfferedLanguageHasItsTranslationFile)
{
    const QStringList ids = GlobalConfig::getAvailableLanguageIds();
    ASSERT_EQ(ids.size(), GlobalConfig::getAvailableLanguages().size());
    for (const QString &id : ids) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QStringLiteral(TEST_BINARY_DIR "/language/") + id + QStringLiteral("/instruments")))
            << id.toStdString();
    }
    // The German file carries the texts, the English one none.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(TEST_BINARY_DIR "/language/de/instruments")));
    EXPECT_EQ(german.translate("MainMenu", "Main Menu"), QStringLiteral("Hauptmenü"));
    EXPECT_EQ(german.translate("SettingsColorScheme", "Bright"), QStringLiteral("Hell"));
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(TEST_BINARY_DIR "/language/en/instruments")));
    EXPECT_TRUE(english.translate("MainMenu", "Main Menu").isEmpty());
}

TEST(Languages, EveryOfferedLanguageHasEveryHelpPageOfItsOwn)
{
    QStringList pages;
    QDirIterator files(helpRoot + QStringLiteral("en/help"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        pages << files.next().mid(helpRoot.size() + QStringLiteral("en/help/").size());
    ASSERT_GT(pages.size(), 30);
    for (const QString &id : GlobalConfig::getAvailableLanguageIds()) {
        if (id == QLatin1String("en"))
            continue;
        for (const QString &page : pages) {
            const QByteArray own = fileBytes(helpRoot + id + QStringLiteral("/help/") + page);
            EXPECT_FALSE(own.isEmpty()) << id.toStdString() << ": " << page.toStdString();
            EXPECT_NE(own, fileBytes(helpRoot + QStringLiteral("en/help/") + page))
                << id.toStdString() << ": " << page.toStdString() << " is the English page";
        }
    }
}

} // namespace
