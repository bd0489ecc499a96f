/*
 * Exercises the per-type registry of enumeration items and EnumAttribute, which stores its value
 * as the name of an item. addEnumItems fills the list that enumItems<T>() returns for a type, from
 * a table of records holding a value, a name and a label. schemes and speeds fill that list only
 * on first use, so every test shares one list per type. EnumAttribute saves, copies and reads back
 * the item name and displays the item label. When the value matches no item, its text forms fall
 * back to the first item.
 */
#include "configtrees.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/enumitems.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Enumeration types of the tests' own, with builders as the owners of real
// types write them.
enum class Scheme { Dark, Bright };
// Values other than 0 and 1, and one value listed twice in speedItems, let the tests check lookups
// by value and what happens when two items share a value.
enum class Speed { Slow = 3, Fast = 8 };

// Each record holds the value, the name used as stored text, and the label that is displayed.
const EnumItemRecord<Scheme> schemeItems[] = {
    {Scheme::Dark, "SchemeDark", "Dark"},
    {Scheme::Bright, "SchemeBright", "Bright"},
};

const EnumItemRecord<Speed> speedItems[] = {
    {Speed::Slow, "SpeedSlow", "Slow"},
    {Speed::Fast, "SpeedFast", "Fast"},
    {Speed::Slow, "SpeedAlsoSlow", "Also slow"},
};

const EnumItemList<Scheme> &schemes()
{
    // The emptiness check means the table is added only once, however many tests call this.
    if (enumItems<Scheme>().empty())
        addEnumItems(schemeItems, "Scheme");
    return enumItems<Scheme>();
}

const EnumItemList<Speed> &speeds()
{
    if (enumItems<Speed>().empty())
        addEnumItems(speedItems, "");
    return enumItems<Speed>();
}

class SchemeSettings : public Data
{
public:
    SchemeSettings()
    {
        scheme.init(this, "Scheme", "Colour Scheme", schemes(), Scheme::Bright);
        speed.init(this, "Speed", "Speed", speeds(), Speed::Fast);
    }
    EnumAttribute<Scheme> scheme;
    EnumAttribute<Speed> speed;
};

TEST(EnumItems, RegistryHoldsOneListPerTypeInTableOrder)
{
    const EnumItemList<Scheme> &list = schemes();
    ASSERT_EQ(list.size(), 2u);
    // enumItems returns the same list object on every call, so its address matches the one schemes
    // returned.
    EXPECT_EQ(&list, &enumItems<Scheme>());
    EXPECT_EQ(list[1]->getName(), "SchemeBright");
    EXPECT_EQ(list[1]->getValue(), Scheme::Bright);
    EXPECT_EQ(list[1]->getLabel(), "Bright");
    EXPECT_EQ(speeds()[2]->getLabel(), "Also slow");
}

TEST(EnumAttribute, StoresAndShowsTheItemName)
{
    SchemeSettings settings;
    EXPECT_EQ(settings.scheme.getValue(), Scheme::Bright);
    // getAsString gives the item name and getDisplayValue gives the item label.
    EXPECT_EQ(settings.scheme.getAsString(), "SchemeBright");
    EXPECT_EQ(settings.scheme.getDisplayValue(), "Bright");
    EXPECT_EQ(settings.scheme.getItems().size(), 2u);
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("R"));
    settings.save(root.get());
    EXPECT_EQ(configXmlText(root.get()),
              "<R>\n\t<Scheme>SchemeBright</Scheme>\n\t<Speed>SpeedFast</Speed>\n</R>\n");
}

TEST(EnumAttribute, LoadsByExactName)
{
    struct Case
    {
        const char *text;
        Scheme before;
        Scheme after;
    };
    // Only an exact name selects its item; text differing in case, with a leading space or with
    // extra characters loads as the first item, Dark. An empty element, one holding a child, or a
    // missing one leaves the value as it was.
    const Case cases[] = {
        {"<R><Scheme>SchemeBright</Scheme></R>", Scheme::Dark, Scheme::Bright},
        {"<R><Scheme>schemebright</Scheme></R>", Scheme::Bright, Scheme::Dark},
        {"<R><Scheme> SchemeBright</Scheme></R>", Scheme::Bright, Scheme::Dark},
        {"<R><Scheme>SchemeBrightX</Scheme></R>", Scheme::Bright, Scheme::Dark},
        {"<R><Scheme></Scheme></R>", Scheme::Bright, Scheme::Bright},
        {"<R><Scheme><X>1</X></Scheme></R>", Scheme::Bright, Scheme::Bright},
        {"<R></R>", Scheme::Bright, Scheme::Bright},
    };
    for (const Case &c : cases) {
        SchemeSettings settings;
        settings.scheme.setValue(c.before);
        settings.load(parsedTree(c.text).get());
        EXPECT_EQ(settings.scheme.getValue(), c.after) << c.text;
    }
}

// A value of the setting is the name of one of its items, exactly: loading
// makes the first item of any other text.
TEST(EnumAttribute, ValidStringsAreItemNames)
{
    SchemeSettings settings;
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"SchemeDark", true}, {"SchemeBright", true}, {"schemebright", false},
        {" SchemeBright", false}, {"SchemeBrightX", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settings.scheme.isValidString(QString::fromLatin1(c.text)), c.valid) << c.text;
    // A second name for a value that already has one is still valid.
    EXPECT_TRUE(settings.speed.isValidString(QStringLiteral("SpeedAlsoSlow")));
}

TEST(EnumAttribute, UnmatchedValueFallsBackToTheFirstItem)
{
    SchemeSettings settings;
    // Scheme(7) matches no item: the value is kept as 7, but the text forms fall back to the first
    // item, Dark.
    settings.scheme.setValue(Scheme(7));
    EXPECT_EQ(int(settings.scheme.getValue()), 7);
    EXPECT_EQ(settings.scheme.getAsString(), "SchemeDark");
    EXPECT_EQ(settings.scheme.getDisplayValue(), "Dark");

    // With two items of one value, the first wins.
    settings.speed.setValue(Speed::Slow);
    EXPECT_EQ(settings.speed.getAsString(), "SpeedSlow");
    // SpeedAlsoSlow reads as Slow, and Slow writes as SpeedSlow, the first item with that value,
    // so the duplicate's name does not survive a round trip.
    settings.speed.initByString("SpeedAlsoSlow");
    EXPECT_EQ(settings.speed.getValue(), Speed::Slow);
}

TEST(EnumAttribute, CopiesByItemName)
{
    SchemeSettings source;
    SchemeSettings target;
    source.scheme.setValue(Scheme::Dark);
    source.speed.setValue(Speed::Slow);
    // Copying through item names carries enum values across, unlike nested objects and lists.
    for (size_t i = 0; i < source.getAttributes().size(); ++i)
        target.getAttributes()[i]->initByString(source.getAttributes()[i]->getAsString());
    EXPECT_EQ(target.scheme.getValue(), Scheme::Dark);
    EXPECT_EQ(target.speed.getValue(), Speed::Slow);
}

TEST(EnumAttribute, WithoutItemsNothingBreaks)
{
    enum class Unbuilt { A };
    EnumAttribute<Unbuilt> attribute;
    // enumItems for a type whose items were never added gives an empty list; both text forms are
    // then empty, and after initByString the value is still A.
    attribute.init(nullptr, "U", "", enumItems<Unbuilt>(), Unbuilt::A);
    EXPECT_EQ(attribute.getAsString(), "");
    EXPECT_EQ(attribute.getDisplayValue(), "");
    attribute.initByString("A");
    EXPECT_EQ(attribute.getValue(), Unbuilt::A);
}

} // namespace
