/*
 * Tests building and reading ConfigXmlNode trees. Typed adders each write one text child formatted
 * in the C locale. Getters read only value elements, that is elements holding a text, and use
 * their default only when the element is missing or holds elements instead. findChild walks
 * slash-separated paths and stops at the first name match on each step. A very deep tree must be
 * freed without overflowing the stack, and number texts must not change under a German locale.
 */
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/latin1text.h"
#include "datamodel/numericattribute.h"
#include "support/germanlocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <limits>
#include <memory>

namespace {

// Used for the "inf" and "-inf" texts.
const float infinity = std::numeric_limits<float>::infinity();

class ConfigXmlNodeTest : public testing::Test
{
protected:
    // A fresh root for each test, owned so that freeing the tree is part of every test.
    std::unique_ptr<ConfigXmlNode> root{ConfigXmlNode::createRoot("Root")};
};

TEST_F(ConfigXmlNodeTest, TypedAddersWriteTheirTexts)
{
    // The element an adder returned and the single text it must hold.
    struct Case
    {
        ConfigXmlNode *element;
        const char *text;
    };
    // Each adder runs while the array is built, so all elements hang under one root in this order.
    // Floats get six decimals, and the infinities are written as "inf" and "-inf".
    const Case cases[] = {
        {root->addInt("I", -21), "-21"},
        {root->addFloat("F", 2.0f), "2.000000"},
        {root->addFloat("H", 0.5f), "0.500000"},
        {root->addFloat("N", -1.25f), "-1.250000"},
        {root->addFloat("Off", -infinity), "-inf"},
        {root->addFloat("Inf", infinity), "inf"},
        {root->addBool("T", true), "true"},
        {root->addBool("B", false), "false"},
        {root->addValue("E", ""), ""},
    };
    // A value element is exactly one text child, linked back to the root.
    for (const Case &c : cases) {
        ASSERT_EQ(c.element->children.size(), 1u);
        EXPECT_TRUE(c.element->children.front()->isText);
        EXPECT_EQ(c.element->children.front()->content, QString(c.text)) << c.text;
        EXPECT_EQ(c.element->parent, root.get());
    }
}

TEST_F(ConfigXmlNodeTest, GettersReadValueElementsOnly)
{
    root->addValue("Empty", "");
    root->addValue("Mixed", "12abc");
    root->addValue("Spaced", "  3.5x");
    root->addValue("Off", "-inf");
    root->addValue("Inf", "inf");
    root->addValue("Infinity", "-infinity");
    root->addValue("True", "true");
    root->addValue("One", "1");
    ConfigXmlNode *two = root->addChild("Two");
    two->addValue("X", "1");
    two->addValue("Y", "2");
    root->addChild("None");
    root->addChild("Nested")->addValue("B", "7");

    // An empty text is still a value: it reads as "" or 0 and never as the default.
    EXPECT_EQ(root->getString("Empty", "default"), "");
    EXPECT_EQ(root->getInt("Empty", 5), 0);
    EXPECT_EQ(root->getFloat("Empty", 5.0f), 0.0f);
    // Integers need the whole text to be a number, so "12abc" gives 0 rather than 5. Floats read
    // the leading number (12) and skip leading blanks.
    EXPECT_EQ(root->getInt("Mixed", 5), 0);
    EXPECT_EQ(root->getFloat("Mixed", 5.0f), 12.0f);
    EXPECT_EQ(root->getFloat("Spaced"), 3.5f);
    EXPECT_EQ(root->getFloat("Off"), -infinity);
    EXPECT_EQ(root->getFloat("Inf"), infinity);
    // Only the two exact texts are the infinities' own; atof reads the rest.
    EXPECT_EQ(root->getFloat("Infinity"), -infinity);
    EXPECT_TRUE(root->getBool("True"));
    // Only "true" reads as true; "1" gives false even with a default of true.
    EXPECT_FALSE(root->getBool("One", true));
    // "Two" holds elements, not a text, so the default is returned.
    EXPECT_EQ(root->getInt("Two", 9), 9);
    EXPECT_EQ(root->getString("None", "d"), "d");
    // Each path segment descends one level.
    EXPECT_EQ(root->getString("Two/X"), "1");
    EXPECT_EQ(root->getInt("Nested/B"), 7);
    EXPECT_EQ(root->getInt("Missing"), 0);
    EXPECT_EQ(root->getFloat("Missing"), 0.0f);
    EXPECT_EQ(root->getFloat("Missing", 4.0f), 4.0f);
    EXPECT_EQ(root->getString("Missing"), "");
    EXPECT_FALSE(root->getBool("Missing"));
    EXPECT_TRUE(root->getBool("Missing", true));
}

// Names match exactly and case-sensitively, and only the first element of a name is followed.
TEST_F(ConfigXmlNodeTest, FindChildWalksPathsAsTheRulesSay)
{
    ConfigXmlNode *firstX = root->addChild("X");
    ConfigXmlNode *secondX = root->addChild("X");
    secondX->addChild("Y");
    ConfigXmlNode *unnamed = root->addChild("");
    ConfigXmlNode *valued = root->addValue("V", "text");

    EXPECT_EQ(root->findChild("X"), firstX);
    // Only the first X is searched, so the second X's Y is never reached.
    EXPECT_EQ(root->findChild("X/Y"), nullptr);
    // A trailing slash is ignored.
    EXPECT_EQ(root->findChild("X/"), firstX);
    EXPECT_EQ(root->findChild("/X"), nullptr);
    // The empty name finds the element added with an empty name.
    EXPECT_EQ(root->findChild(""), unnamed);
    // A value element is found itself, but no path descends into it.
    EXPECT_EQ(root->findChild("V"), valued);
    EXPECT_EQ(root->findChild("V/A"), nullptr);
    EXPECT_EQ(root->findChild("x"), nullptr);

    // A text child met before the match ends the search.
    std::unique_ptr<ConfigXmlNode> tree(parseConfigXml(QByteArray("<A><B><C>1</C></B></A>")));
    // The text is added to B after C, so C is met first and still found.
    tree->children.front()->addText("late");
    EXPECT_NE(tree->findChild("B/C"), nullptr);
    std::unique_ptr<ConfigXmlNode> texted(ConfigXmlNode::createRoot("R"));
    ConfigXmlNode *a = texted->addValue("A", "t");
    a->addChild("B");
    EXPECT_EQ(texted->findChild("A/B"), nullptr);
    EXPECT_EQ(a->findChild("B"), nullptr);
}

// A tree built in code may be deeper than any text the reader takes; it is
// freed without recursion.
TEST_F(ConfigXmlNodeTest, DeepTreeIsFreedWithoutRecursion)
{
    ConfigXmlNode *node = root.get();
    for (int i = 0; i < 200000; ++i)
        node = node->addChild("a");
    // The free happens here; the test passes by not crashing.
    root.reset();
}

TEST_F(ConfigXmlNodeTest, FloatTextsIgnoreTheLocale)
{
    // The locale name is copied before switching, since the pointer setlocale returns can be
    // overwritten by the next call; it is restored at the end.
    const std::string previous = setlocale(LC_ALL, nullptr);
    if (!useGermanLocale())
        GTEST_SKIP() << "no German locale available";
    ASSERT_EQ(Latin1Text::format("%.1f", 2.5).size(), 3);
    char native[16];
    std::snprintf(native, sizeof native, "%.1f", 2.5);
    EXPECT_STREQ(native, "2,5"); // the locale is really in effect
    root->addFloat("F", 2.5f);
    root->addValue("G", "1.75");
    EXPECT_EQ(root->getString("F"), "2.500000");
    EXPECT_EQ(root->getFloat("G"), 1.75f);
    // The comma separates list items and is not a decimal separator.
    EXPECT_EQ(configTextToFloatList("1.5,2"), (std::vector<float>{1.5f, 2.0f}));
    NumericAttribute<float> level;
    level.init(nullptr, "Level", "", 2.5f, 0, 10, 0, "dB");
    // The display form is the short number plus unit, while the stored form keeps six decimals.
    EXPECT_EQ(level.getDisplayValue(), "2.5 dB");
    EXPECT_EQ(level.getAsString(), "2.500000");
    setlocale(LC_ALL, previous.c_str());
}

} // namespace
