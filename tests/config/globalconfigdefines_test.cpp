/*
 * Checks the choice lists that buildGlobalConfigItemLists builds for seventeen setting types. Each
 * list must number its items from 0 without gaps, name each item with its type as prefix, keep
 * fixed labels, and translate labels in a context tied to its type. The lists are read through
 * enumItems, so every test builds them first. A stub translator echoes back the context and source
 * text, which shows the context a label is looked up in.
 */
#include "config/globalconfigdefines.h"
#include "itemlists.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one list must show: the name prefix, the item count, the first and last item names, and the
// last item's untranslated label.
struct ListSummary
{
    const char *type;
    size_t count;
    const char *firstName;
    const char *lastName;
    const char *lastLabel;
};

// Checks a list's numbering and name prefix, its ends and one label. E is the enum type whose list
// enumItems returns.
template <typename E>
void expectList(const ListSummary &expected)
{
    SCOPED_TRACE(expected.type);
    const EnumItemList<E> &items = enumItems<E>();
    ASSERT_EQ(items.size(), expected.count);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(int(items[i]->getValue()), int(i)) << "items are numbered from 0 without gaps";
        EXPECT_TRUE(items[i]->getName().startsWith(QLatin1String(expected.type)));
    }
    EXPECT_EQ(items.front()->getName().toStdString(), expected.firstName);
    EXPECT_EQ(items.back()->getName().toStdString(), expected.lastName);
    // Without a translation the label comes back as stored.
    EXPECT_EQ(items.back()->getLabel().toStdString(), expected.lastLabel);
}

// Shows the context a label is translated in.
class ContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    // Returns "context|source" for every text, ignoring disambiguation and count, so no label can
    // come back untranslated.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromLatin1(source);
    }
};

} // namespace

TEST(GlobalConfigDefines, LabelsAreTranslatedInTheirTypesContext)
{
    buildGlobalConfigItemLists();
    // QCoreApplication keeps references to argc and argv, so both live in this scope for as long
    // as app.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ContextTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Item 5 of OverSensitivity has the source "-1.0 dBFS", looked up in the context
    // SettingsOverSensitivitiy, spelled as the code spells it.
    EXPECT_EQ(enumItems<OverSensitivity>()[5]->getLabel(), QLatin1String("SettingsOverSensitivitiy|-1.0 dBFS"));
    EXPECT_EQ(enumItems<SyncRef>()[9]->getLabel(), QLatin1String("SettingsSyncRef|Internal (48 kHz)"));
    EXPECT_EQ(enumItems<MonitoringFunction>()[0]->getLabel(), QLatin1String("SettingsMonitoringFunction|momentary"));
    // Removed while both the translator and the application still exist.
    QCoreApplication::removeTranslator(&translator);
}

TEST(GlobalConfigDefines, SeventeenListsWithTheirItems)
{
    buildGlobalConfigItemLists();
    // The last label of each list is the stored text, since these calls run with no translator
    // installed.
    expectList<OverSensitivity>({"OverSensitivity", 8, "OverSensitivityFullScale", "OverSensitivityLevel30db", "-3.0 dBFS"});
    expectList<MonitoringFunction>({"MonitoringFunction", 2, "MonitoringFunctionMomentary", "MonitoringFunctionHold", "hold"});
    expectList<ReferenceSamplerate>({"ReferenceSamplerate", 4, "ReferenceSamplerate48", "ReferenceSamplerate44_1", "44.1 kHz"});
    expectList<ControlbarMode>({"ControlbarMode", 3, "ControlbarModePermanent", "ControlbarModeTouchOff", "touch off"});
    expectList<GroupTitleMode>({"GroupTitleMode", 2, "GroupTitleModePermanent", "GroupTitleModeTemp", "temp"});
    expectList<OverHoldTime>({"OverHoldTime", 2, "OverHoldTimeTime1", "OverHoldTimeTimeManualReset", "manual"});
    expectList<DecimalDigits>({"DecimalDigits", 2, "DecimalDigitsSmall", "DecimalDigitsLarge", "Large"});
    expectList<TruepeakOverSensitivity>({"TruepeakOverSensitivity", 4, "TruepeakOverSensitivity_1db", "TruepeakOverSensitivity_4db", "-4.0 dBTP"});
    expectList<ColorScheme>({"ColorScheme", 2, "ColorSchemeDark", "ColorSchemeBright", "Bright"});
    expectList<SyncRef>({"SyncRef", 11, "SyncRef1", "SyncRefAuto", "Auto"});
    expectList<MenuLockPin>({"MenuLockPin", 9, "MenuLockPinOff", "MenuLockPin4545", "4545"});
    expectList<ScreenResolution>({"ScreenResolution", 2, "ScreenResolution7", "ScreenResolution9", "9 inch"});
    expectList<GpioFunction>({"GpioFunction", 4, "GpioFunctionInput", "GpioFunctionDebug", "debug"});
    expectList<TimeFormat>({"TimeFormat", 2, "TimeFormat24", "TimeFormat12", "HH:MM:SS AM/PM"});
    expectList<DateFormat>({"DateFormat", 2, "DateFormatEnglish", "DateFormatGerman", "DD.MM.YYYY"});
    expectList<OutputRouting>({"OutputRouting", 2, "OutputRoutingLoopThrough", "OutputRoutingIndividual", "individual"});
    expectList<ExternalDataSource>({"ExternalDataSource", 2, "ExternalDataSourceNone", "ExternalDataSourceStuder", "Studer"});
}

// The access codes are what units in the field are unlocked with; they never
// change.
TEST(GlobalConfigDefines, MenuLockCodesAreFixed)
{
    buildGlobalConfigItemLists();
    // Each label is the access code itself; every name past the first is "MenuLockPin" plus its
    // code, while item 0 is named MenuLockPinOff with the label "off".
    const char *const codes[] = {"off", "5123", "1442", "5412", "5525", "4455", "5353", "5533", "4545"};
    const EnumItemList<MenuLockPin> &items = enumItems<MenuLockPin>();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0]->getName(), QLatin1String("MenuLockPinOff"));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(items[i]->getLabel(), QLatin1String(codes[i]));
        if (i > 0) {
            EXPECT_EQ(items[i]->getName(), QLatin1String("MenuLockPin") + QLatin1String(codes[i]));
        }
    }
}

TEST(GlobalConfigDefines, SyncRefTable)
{
    buildGlobalConfigItemLists();
    const char *const labels[] = {"AES 1a/1b", "AES 2a/2b", "AES 3a/3b", "AES 4a/4b", "AES 5a/5b", "AES 6a/6b",
                                  "AES 7a/7b", "AES 8a/8b", "SDI", "Internal (48 kHz)", "Auto"};
    const EnumItemList<SyncRef> &items = enumItems<SyncRef>();
    ASSERT_EQ(items.size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(items[i]->getLabel(), QLatin1String(labels[i]));
    // Indexing by the enum values confirms that SyncRefSDI and SyncRefInternal sit at positions 8
    // and 9, the "SDI" and "Internal (48 kHz)" labels.
    EXPECT_EQ(items[SyncRefSDI]->getName(), QLatin1String("SyncRefSDI"));
    EXPECT_EQ(items[SyncRefInternal]->getName(), QLatin1String("SyncRefInternal"));
}
