#ifndef TESTS_MENU_GERMANLANGUAGE_H
#define TESTS_MENU_GERMANLANGUAGE_H

#include "support/textroom.h"
#include "support/widgettree.h"

#include "config/globalconfig.h"
#include "menubase/button.h"
#include "menubase/menubutton.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

// The German translation file as the build compiles it, for the running
// test: it answers as the device's translator does and notes every text it
// was asked for and has no German for. A text it made German itself and was
// asked for again (a label that a page sets from a translated text, a key's
// text that the control bar translated when it made the key) is German
// already and no miss.
class RecordingGermanTranslator : public QTranslator
{
public:
    bool loadBuilt() { return m_german.load(QStringLiteral(TEST_BINARY_DIR "/language/de/instruments")); }

    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        const QString text = m_german.translate(context, source, disambiguation, n);
        if (!text.isEmpty()) {
            m_made.insert(text);
            m_made.insert(text.simplified());
        } else if (isOwnText(context, source) && !isMadeGerman(decoded(source))) {
            m_missing.insert(std::string(context) + ": \"" + escaped(decoded(source)) + "\"");
        }
        return text;
    }
    bool isEmpty() const override { return false; }

    // The German text of a key's label, without noting a miss; empty where
    // there is none.
    QString keyText(const QString &label) const
    {
        return m_german.translate("Settings", label.toLatin1().constData());
    }

    // The misses since the last call, one a line.
    std::string takeMissing()
    {
        std::string lines;
        for (const std::string &miss : m_missing)
            lines += "  " + miss + "\n";
        m_missing.clear();
        return lines;
    }

private:
    // Qt's own classes ask for their texts too; the program's contexts are
    // no Qt class names. A text without a small letter (a number, a
    // channel's name such as "LS", an acronym) reads the same in German.
    static bool isOwnText(const char *context, const char *source)
    {
        const bool qtClass = context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z';
        return !qtClass && QString::fromUtf8(source).contains(QRegularExpression(QStringLiteral("[a-z]")));
    }
    bool isMadeGerman(const QString &text) const
    {
        if (m_made.count(text) || m_made.count(text.simplified()))
            return true;
        // A translation with a number put after it ("Kanal " and 1).
        for (const QString &made : m_made) {
            if (made.size() > 1 && text.startsWith(made)
                && !text.mid(made.size()).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                return true;
        }
        // A translation with its arguments filled in.
        for (const QString &made : m_made) {
            if (!made.contains(QLatin1Char('%')))
                continue;
            QStringList pieces = made.split(QRegularExpression(QStringLiteral("%\\d")));
            for (QString &piece : pieces)
                piece = QRegularExpression::escape(piece);
            const QString pattern = QStringLiteral("^") + pieces.join(QStringLiteral(".*")) + QStringLiteral("$");
            if (QRegularExpression(pattern).match(text).hasMatch())
                return true;
        }
        return false;
    }
    // The settings store asks with Latin-1 texts, the rest of the program
    // with UTF-8.
    static QString decoded(const char *source)
    {
        const QByteArray bytes(source);
        const QString text = QString::fromUtf8(bytes);
        return text.toUtf8() == bytes ? text : QString::fromLatin1(bytes);
    }
    static std::string escaped(const QString &text)
    {
        std::string shown = text.toStdString();
        for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at))
            shown.replace(at, 1, "\\n");
        return shown;
    }

    QTranslator m_german;
    mutable std::set<QString> m_made;
    mutable std::set<std::string> m_missing;
};

// The unit set to German for one test: the Language setting "de", the German
// help pages of the tree below the unit's app/language/de/help/ and the
// built translation file installed. Undone when it goes.
class GermanLanguage
{
public:
    explicit GermanLanguage(const std::string &appFolder)
    {
        std::filesystem::create_directories(appFolder + "/language/de");
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/language/de/help",
                              appFolder + "/language/de/help", std::filesystem::copy_options::recursive
                                                                   | std::filesystem::copy_options::overwrite_existing);
        globalConfig.Language.setValue(QStringLiteral("de"));
        m_loaded = m_translator.loadBuilt();
        QCoreApplication::installTranslator(&m_translator);
    }
    ~GermanLanguage()
    {
        QCoreApplication::removeTranslator(&m_translator);
        globalConfig.Language.setValue(QStringLiteral("en"));
    }
    GermanLanguage(const GermanLanguage &) = delete;
    GermanLanguage &operator=(const GermanLanguage &) = delete;

    bool loaded() const { return m_loaded; }

    // Every text the menus asked for since the last check had a German
    // translation, no key below `root` shows the English of a text that has
    // a German one, and every text of a visible button or key below `root`
    // stands whole in its field.
    ::testing::AssertionResult speaksGerman(Widget *root, const std::string &where)
    {
        std::string faults;
        const std::string missing = m_translator.takeMissing();
        if (!missing.empty())
            faults += "texts without a German translation:\n" + missing;
        for (Button *key : findWidgets<Button>(root)) {
            if (!key->isVisible() || key->getWidth() <= 0)
                continue;
            const QString german = m_translator.keyText(key->m_text);
            if (!german.isEmpty() && german != key->m_text)
                faults += "shown in English, German \"" + german.toStdString() + "\": \""
                          + key->m_text.toStdString() + "\"\n";
        }
        const std::string tooWide = textsWiderThanTheirRoom(root);
        if (!tooWide.empty())
            faults += "wider than its field:\n" + tooWide;
        if (faults.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << where << ":\n" << faults;
    }

private:
    RecordingGermanTranslator m_translator;
    bool m_loaded = false;
};

#endif
