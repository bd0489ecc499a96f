/*
 * Checks the text forms of the int, float and string list attributes and their save and load. Int
 * and float lists are separated by commas, and an empty or unreadable field reads as 0. String
 * lists put each item in quotes, double any quote inside an item, and separate items with
 * semicolons. The attributes store that text in an element named by their key. They keep their
 * contents when the element is missing or empty, and they give no text through getAsString.
 */
#include "configtrees.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/stringlistattribute.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ListText, IntLists)
{
    EXPECT_EQ(intListToConfigText({1, 2, 3}), "1,2,3");
    EXPECT_EQ(intListToConfigText({-7}), "-7");
    EXPECT_EQ(intListToConfigText({}), "");
    // An empty field, between commas or after the last one, reads as 0; a leading space before a
    // number is accepted, and x reads as 0.
    EXPECT_EQ(configTextToIntList("1,,2"), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(configTextToIntList("1,2,"), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(configTextToIntList(" 3,x,-4"), (std::vector<int>{3, 0, -4}));
}

TEST(ListText, FloatLists)
{
    // Floats print with six significant digits: 0.7071068 becomes 0.707107, 1234567 becomes
    // 1.23457e+06, and 1.0 becomes 1.
    EXPECT_EQ(floatListToConfigText({0.5f, 1.0f, 0.7071068f}), "0.5,1,0.707107");
    EXPECT_EQ(floatListToConfigText({1234567.0f, -3.0f}), "1.23457e+06,-3");
    // A field is read up to its first character that is not part of a number, so 2x gives 2; an
    // empty field gives 0, and -inf reads as minus infinity.
    EXPECT_EQ(configTextToFloatList("0.5, 2x,,-inf"),
              (std::vector<float>{0.5f, 2.0f, 0.0f, -std::numeric_limits<float>::infinity()}));
}

TEST(ListText, StringLists)
{
    const QStringList items{"a\"b", "c"};
    const QString text = stringListToConfigText(items);
    // The inner quote is doubled and each item is quoted, so one empty item still writes a pair of
    // quotes while an empty list writes nothing.
    EXPECT_EQ(text, "\"a\"\"b\";\"c\"");
    EXPECT_EQ(configTextToStringList(text), items);
    EXPECT_EQ(stringListToConfigText({""}), "\"\"");
    EXPECT_EQ(configTextToStringList("\"\""), QStringList{""});
    EXPECT_EQ(stringListToConfigText({}), "");
    struct Case
    {
        const char *text;
        QStringList items;
    };
    // A semicolon inside quotes belongs to the item; only a semicolon outside quotes separates
    // items.
    const Case cases[] = {
        {"x\"a\" ;\"b\"", {"b"}},        // text after a closing quote drops the item
        {"junk \"a\";junk\"b\"", {"a", "b"}}, // text outside items is skipped
        {"\"open", {"open"}},             // an unclosed item runs to the end
        {"\"a\";\"b", {"a", "b"}},
        {"\"a;b\"", {"a;b"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(configTextToStringList(c.text), c.items) << c.text;
}

TEST(ListAttributes, SaveLoadAndTextForms)
{
    IntListAttribute ints;
    ints.init(nullptr, "Routing");
    FloatListAttribute floats;
    floats.init(nullptr, "ChannelWeightings");
    StringListAttribute strings;
    strings.init(nullptr, "Labels");
    // The short form of init leaves the label empty.
    EXPECT_EQ(ints.label, "");

    ints = {1, 2};
    floats = {0.5f};
    strings = QStringList{"L", "R"};
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("R"));
    ints.save(root.get());
    floats.save(root.get());
    strings.save(root.get());
    EXPECT_EQ(configXmlText(root.get()),
              "<R>\n\t<Routing>1,2</Routing>\n\t<ChannelWeightings>0.5</ChannelWeightings>\n"
              "\t<Labels>\"L\";\"R\"</Labels>\n</R>\n");

    ints = {9, 9, 9};
    // Loading replaces the whole list, so {9, 9, 9} becomes the saved {1, 2}, dropping the third
    // entry.
    ints.load(root.get());
    EXPECT_EQ(static_cast<std::vector<int> &>(ints), (std::vector<int>{1, 2}));

    // An empty text or a missing element leaves the list as it is.
    ints.load(parsedTree("<R><Routing></Routing></R>").get());
    floats.load(parsedTree("<R></R>").get());
    strings.load(parsedTree("<R><Labels></Labels></R>").get());
    EXPECT_EQ(ints.size(), 2u);
    EXPECT_EQ(floats.size(), 1u);
    EXPECT_EQ(strings.size(), 2);

    std::unique_ptr<ConfigXmlNode> empty(ConfigXmlNode::createRoot("R"));
    IntListAttribute none;
    none.init(nullptr, "Routing");
    none.save(empty.get());
    // An empty list still writes an element with empty text, so the fallback x of getString is not
    // used.
    EXPECT_EQ(empty->getString("Routing", "x"), "");

    for (Attribute *attribute : std::initializer_list<Attribute *>{&ints, &floats, &strings}) {
        EXPECT_EQ(attribute->getAsString(), "");
        EXPECT_EQ(attribute->getDisplayValue(), "");
        // initByString leaves each of the three lists unchanged, so a list cannot be set through
        // text.
        attribute->initByString("5,6");
    }
    EXPECT_EQ(ints.size(), 2u);
    EXPECT_EQ(strings, (QStringList{"L", "R"}));
}

} // namespace
