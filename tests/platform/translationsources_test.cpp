// The translation sources in language/ against the program's texts. lupdate,
// run by scripts/update-translations.sh into a folder of its own, files every
// text of the sources that reaches the translator; the committed German file
// must hold each of them with a finished translation, and no text the sources
// no longer have.
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Set by the build; both the committed .ts files and the update script are found under it.
const std::string sourceDir = TEST_SOURCE_DIR;
const std::string updateScript = sourceDir + "/scripts/update-translations.sh";

// One <translation> element: its text, and whether it carried no type attribute at all.
struct Translation
{
    std::string text;
    bool finished = false;
};

// (context, source text) -> translation, of one .ts file.
using Messages = std::map<std::pair<std::string, std::string>, Translation>;

// Walks the start elements in document order: the latest <name> is the context, the latest
// <source> the text, and each <translation> is filed under that pair, a repeated pair keeping the
// last one. A file that cannot be opened or parsed fails the test, and what was read before the
// error is still returned.
Messages readMessages(const std::string &path)
{
    Messages messages;
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    std::string context;
    std::string source;
    // Stops at the end of the document or at the first parse error, which is reported after the
    // loop.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            Translation translation;
            // "unfinished", or "vanished" and "obsolete" for texts gone.
            translation.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            translation.text = xml.readElementText().toStdString();
            messages[{context, source}] = translation;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return messages;
}

// One line of a failure list: two spaces, the context, then the quoted text with each newline
// written as a backslash and n, so a message never spans lines.
std::string shown(const std::pair<std::string, std::string> &key)
{
    std::string text = key.second;
    // The search restarts at the replaced position, where a backslash now stands, so it moves on
    // to the next newline.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "\\n");
    return "  " + key.first + ": \"" + text + "\"\n";
}

const char *const whatToDo =
    "Run scripts/update-translations.sh: it files the program's texts into language/instruments_de.ts "
    "(new ones marked type=\"unfinished\") and drops those the sources no longer hold. Then give every "
    "unfinished message its German text in language/instruments_de.ts (by hand or with Qt Linguist, "
    "linguist language/instruments_de.ts) and remove its type=\"unfinished\".\n";

class TranslationSources : public ::testing::Test
{
protected:
    // Each test runs the update script into its own empty TempFolder, so the updated files come
    // from the current sources; a failing script stops the test and shows its output.
    void SetUp() override
    {
        const ProgramResult run = runProgram(updateScript, {m_updated.dir()});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }

    Messages committed(const std::string &file) const { return readMessages(sourceDir + "/language/" + file); }
    Messages updated(const std::string &file) const { return readMessages(m_updated.dir() + "/" + file); }

    TempFolder m_updated;
};

TEST_F(TranslationSources, EveryTextOfTheProgramHasAFinishedGermanTranslation)
{
    const Messages stored = committed("instruments_de.ts");
    const Messages sources = updated("instruments_de.ts");
    // An update that found almost nothing stops here instead of reporting every committed text as
    // stale.
    ASSERT_GT(sources.size(), 500u) << "lupdate found hardly any texts";
    std::ostringstream missing;
    std::ostringstream untranslated;
    std::ostringstream stale;
    // Each text of the sources must be in the committed file, with no type attribute and a
    // non-empty translation.
    for (const auto &[key, translation] : sources) {
        const auto found = stored.find(key);
        if (found == stored.end())
            missing << shown(key);
        else if (!found->second.finished || found->second.text.empty())
            untranslated << shown(key);
    }
    // The reverse direction: committed keys that the sources no longer produce.
    for (const auto &[key, translation] : stored) {
        if (!sources.count(key))
            stale << shown(key);
    }
    EXPECT_TRUE(missing.str().empty()) << "Texts of the program that language/instruments_de.ts lacks:\n"
                                       << missing.str() << whatToDo;
    EXPECT_TRUE(untranslated.str().empty())
        << "Texts without a finished German translation in language/instruments_de.ts:\n"
        << untranslated.str() << whatToDo;
    EXPECT_TRUE(stale.str().empty()) << "Texts of language/instruments_de.ts that the program no longer has:\n"
                                     << stale.str() << whatToDo;
}

// English is the language the texts are written in: its file holds none,
// and only plural forms would need one.
TEST_F(TranslationSources, TheEnglishFileHoldsOnlyWhatTheSourcesNeed)
{
    const Messages stored = committed("instruments_en.ts");
    const Messages sources = updated("instruments_en.ts");
    // Only counts and keys are compared here; whether the English translations are finished is not
    // checked.
    EXPECT_EQ(stored.size(), sources.size()) << whatToDo;
    for (const auto &[key, translation] : sources)
        EXPECT_TRUE(stored.count(key)) << shown(key) << whatToDo;
}

} // namespace
