/*
 * Exercises Data, the base that keeps the attributes registered through init(this, ...) and saves
 * them to, or loads them from, a ConfigXmlNode tree. The local Settings class registers five
 * attributes, plus one whose init gets a null owner. Each test builds a tree with savedTree,
 * renders it with configXmlText or reparses it with parseConfigXml, and loads it into a fresh
 * Settings. Together the tests pin the element order, which elements a load passes over, what a
 * missing element does, and how copying through getAsString and initByString treats each kind of
 * attribute.
 */
#include "configtrees.h"
#include "datamodel/boolattribute.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/data.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A settings class of the tests' own, registering its attributes in the
// order a real settings class would.
class Settings : public Data
{
public:
    Settings()
    {
        // The order of these init calls fixes the order of getAttributes and of the saved child
        // elements, which the first test checks element by element.
        count.init(this, "Count", "Count", 3, 1, 10, 3, "");
        level.init(this, "Level", "Level", -12.0f, -60.0f, 0.0f, -12.0f, "dB");
        // offAllowed lets this float hold minus infinity, so the round-trip test can store that
        // value and expect it back after load.
        level.offAllowed = true;
        name.init(this, "Name", "Name", "first");
        enabled.init(this, "Enabled", "Enabled", true);
        list.init(this, "List");
        // A null owner keeps this attribute out of getAttributes, so it is neither saved nor
        // loaded; an Unregistered element in the file does not reach it.
        unregistered.init(nullptr, "Unregistered", "Unregistered", 5, 0, 9, 5, "");
    }

    NumericAttribute<int> count;
    NumericAttribute<float> level;
    StringAttribute name;
    BoolAttribute enabled;
    IntListAttribute list;
    NumericAttribute<int> unregistered;
};

TEST(Data, SavesRegisteredAttributesInRegistrationOrder)
{
    Settings settings;
    // The list is filled so the saved List element has text; an int list renders as
    // comma-separated values, here 1,2.
    settings.list = {1, 2};
    auto root = savedTree(settings, "Settings");
    EXPECT_EQ(configXmlText(root.get()),
              "<Settings>\n"
              "\t<Count>3</Count>\n"
              "\t<Level>-12.000000</Level>\n"
              "\t<Name>first</Name>\n"
              "\t<Enabled>1</Enabled>\n"
              "\t<List>1,2</List>\n"
              "</Settings>\n");
    // Five, not six, because the attribute with the null owner is not counted; index 0 is count,
    // the first one registered.
    ASSERT_EQ(settings.getAttributes().size(), 5u);
    EXPECT_EQ(settings.getAttributes()[0], &settings.count);
}

TEST(Data, RoundTripsThroughTheText)
{
    Settings source;
    source.count.value = 7;
    // Minus infinity, markup characters and a byte outside ASCII must all survive the text form
    // and the parser.
    source.level.value = -std::numeric_limits<float>::infinity();
    source.name.value = QString::fromLatin1("caf\xe9 <1>");
    source.enabled.value = false;
    source.list = {4, -5};
    auto root = savedTree(source, "Settings");
    // The tree goes out as text and back through the parser, so escaping and the -inf form are
    // checked, not just the tree in memory.
    std::unique_ptr<ConfigXmlNode> back(parseConfigXml(configXmlText(root.get())));
    Settings target;
    target.load(back.get());
    EXPECT_EQ(target.count.value, 7);
    EXPECT_EQ(target.level.value, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(target.name.value, source.name.value);
    EXPECT_FALSE(target.enabled.value);
    EXPECT_EQ(static_cast<std::vector<int> &>(target.list), (std::vector<int>{4, -5}));
}

TEST(Data, LoadSkipsBootEnvironmentAndSkipLoadButSaveWritesThem)
{
    Settings source;
    source.count.value = 8;
    source.name.value = "second";
    auto root = savedTree(source, "Settings");

    Settings target;
    // Each of these flags makes load pass over its attribute, so count and name keep their
    // constructor values 3 and first although the tree holds 8 and second.
    target.count.inBootEnvironment = true;
    target.name.skipLoad = true;
    target.load(root.get());
    EXPECT_EQ(target.count.value, 3);
    EXPECT_EQ(target.name.value, "first");
    // Saving ignores both flags: both elements are still written.
    auto written = savedTree(target, "Settings");
    EXPECT_NE(written->findChild("Count"), nullptr);
    EXPECT_NE(written->findChild("Name"), nullptr);
}

TEST(Data, MissingElementsChangeNothing)
{
    // Extra matches no attribute and Unregistered matches only the unowned one, so only Level
    // changes; all the rest keep their values, including the list set to {9} before.
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(QByteArray(
        "<Settings><Level>-3.5</Level><Extra>1</Extra><Unregistered>1</Unregistered></Settings>")));
    Settings settings;
    settings.list = {9};
    settings.load(root.get());
    EXPECT_EQ(settings.level.value, -3.5f);
    EXPECT_EQ(settings.count.value, 3);
    EXPECT_EQ(settings.name.value, "first");
    EXPECT_TRUE(settings.enabled.value);
    EXPECT_EQ(settings.list.size(), 1u);
    EXPECT_EQ(settings.unregistered.value, 5);
}

TEST(Data, TwoAttributesWithOneKeyBothSaveAndBothReadTheFirst)
{
    // Two attributes under one key K each write an element, giving two children, while load gives
    // both the text of the first K element.
    struct Twice : Data
    {
        Twice()
        {
            a.init(this, "K", "", "a");
            b.init(this, "K", "", "b");
        }
        StringAttribute a, b;
    } source;
    auto root = savedTree(source, "Settings");
    EXPECT_EQ(root->children.size(), 2u);
    Twice target;
    // b is changed first, so the check shows that load overwrote it with a's text rather than
    // leaving it alone.
    target.b.value = "changed";
    target.load(root.get());
    EXPECT_EQ(target.a.value, "a");
    EXPECT_EQ(target.b.value, "a");
}

TEST(Data, CopyingByTextCarriesValuesButNotLists)
{
    Settings source;
    source.count.value = 9;
    source.level.value = -1.5f;
    source.name.value = "copied";
    source.enabled.value = false;
    source.list = {1};
    Settings target;
    target.list = {2, 3};
    // Two objects of one class list their attributes in the same order, which lets this loop pair
    // each attribute with its twin by index.
    const auto from = source.getAttributes();
    const auto to = target.getAttributes();
    for (size_t i = 0; i < from.size(); ++i)
        to[i]->initByString(from[i]->getAsString());
    EXPECT_EQ(target.count.value, 9);
    EXPECT_EQ(target.level.value, -1.5f);
    EXPECT_EQ(target.name.value, "copied");
    EXPECT_FALSE(target.enabled.value);
    EXPECT_EQ(static_cast<std::vector<int> &>(target.list), (std::vector<int>{2, 3}));
}

TEST(Attribute, FlagsStartFalseAndLabelWithoutTranslationIsItself)
{
    Settings settings;
    const Attribute &a = settings.count;
    // All seven flags start false on a freshly initialized attribute.
    EXPECT_FALSE(a.offAllowed || a.restartOnChange || a.rebootOnChange || a.inBootEnvironment
                 || a.skipLoad || a.exportable || a.importable);
    // With no translation, getLabel gives back the label as set, byte for byte, including a byte
    // outside ASCII.
    settings.name.label = QString::fromLatin1("Pegel \xb5");
    EXPECT_EQ(settings.name.getLabel(), QString::fromLatin1("Pegel \xb5"));
    EXPECT_EQ(settings.count.getLabel(), "Count");
}

} // namespace
