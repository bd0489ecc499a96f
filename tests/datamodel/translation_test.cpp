/*
 * Checks which translation context the data-model attributes and enum items pass to Qt when they
 * look up their texts. The installed translator returns every lookup as "context:text", so the
 * expected strings show the context that was used. The fixture makes a QCoreApplication only if
 * none exists yet. It installs the translator before each test and removes it afterwards, so each
 * test starts with only this translator.
 */
#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/enumitems.h"
#include "datamodel/numericattribute.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers every lookup with the context and the text, so that a test sees
// which context was asked for.
class TaggingTranslator : public QTranslator
{
public:
    // Ignores the disambiguation and the count, so "Level" looked up under "Settings" comes back
    // as "Settings:Level".
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        return QString::fromLatin1(context) + ":" + QString::fromUtf8(sourceText);
    }
    // Reports itself as holding messages even though no catalogue was loaded into it.
    bool isEmpty() const override { return false; }
};

class Translation : public testing::Test
{
protected:
    void SetUp() override
    {
        // Only one QCoreApplication may exist in a process, so an instance made earlier is reused.
        if (!QCoreApplication::instance())
            m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&m_translator); }

private:
    // QCoreApplication keeps references to argc and argv, so both live in the fixture for as long
    // as the application they were passed to.
    int m_argc = 1;
    char m_name[8] = "test";
    char *m_argv[2] = {m_name, nullptr};
    // Holds the application only when this fixture made it.
    std::unique_ptr<QCoreApplication> m_application;
    TaggingTranslator m_translator;
};

enum class Sensitivity { Low };

TEST_F(Translation, ContextsOfLabelsAndValues)
{
    NumericAttribute<float> level;
    // With minus infinity passed, the display value is the off text, and it is looked up under
    // "FloatAttribute" rather than under "Settings", which the label uses.
    level.init(nullptr, "Level", "Level", -std::numeric_limits<float>::infinity(), 0, 1, 0, "");
    EXPECT_EQ(level.getLabel(), "Settings:Level");
    EXPECT_EQ(level.getDisplayValue(), "FloatAttribute:off");

    BoolAttribute flag;
    flag.init(nullptr, "Flag", "Flag", true);
    EXPECT_EQ(flag.getDisplayValue(), "Menu:on");

    // The context is "Settings" followed by the last argument exactly as written, so that
    // argument's spelling has to match the catalogue.
    const EnumItem<Sensitivity> item(Sensitivity::Low, "OverSensitivityLow", "Low",
                                     "OverSensitivitiy");
    EXPECT_EQ(item.getLabel(), "SettingsOverSensitivitiy:Low");
    // With an empty last argument the label comes back untagged, which means no translator was
    // asked.
    const EnumItem<Sensitivity> plain(Sensitivity::Low, "X", "Low", "");
    EXPECT_EQ(plain.getLabel(), "Low");
}

} // namespace
