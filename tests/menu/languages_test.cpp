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

// The translation file the build compiles for the language.
bool loadBuilt(QTranslator &translator, const QString &id)
{
    const QString file = QStringLiteral(TEST_BINARY_DIR "/language/") + id + QStringLiteral("/instruments");
    const bool loaded = translator.load(file);
    EXPECT_TRUE(loaded) << file.toStdString() << ".qm";
    return loaded;
}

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
        loadBuilt(translator, id);
    }
    // The German file carries the texts, the English one none.
    QTranslator german;
    ASSERT_TRUE(loadBuilt(german, QStringLiteral("de")));
    EXPECT_EQ(german.translate("MainMenu", "Main Menu"), QStringLiteral("Hauptmenü"));
    EXPECT_EQ(german.translate("SettingsColorScheme", "Bright"), QStringLiteral("Hell"));
    QTranslator english;
    ASSERT_TRUE(loadBuilt(english, QStringLiteral("en")));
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
