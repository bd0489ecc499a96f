/*
 * Exercises DataAttribute, which saves and loads one object inside a child element named by its
 * key, and DataListAttribute, which saves a list of Data objects as repeated elements inside a
 * wrapper. Meter nests a Buttons through DataAttribute and a list of Bar through
 * DataListAttribute, beside a plain number. Hooks is not a Data; it only counts the save and load
 * calls it receives. liveBars counts the Bar objects alive, so a test can check that a load
 * deletes the entries it replaces.
 */
#include "configtrees.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/data.h"
#include "datamodel/dataattribute.h"
#include "datamodel/datalistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Raised by each Bar constructor and lowered by its destructor; the test that reads it sets it to
// 0 before starting.
int liveBars = 0;

// Small settings classes of the tests' own standing in for the bar and key
// panel settings.
class Bar : public Data
{
public:
    Bar()
    {
        ++liveBars;
        color.init(this, "Color", "Color", 4, 0, 31, 4, "");
    }
    ~Bar() override { --liveBars; }
    NumericAttribute<int> color;
};

class Buttons : public Data
{
public:
    Buttons() { orientation.init(this, "Orientation", "Orientation", "Left"); }
    StringAttribute orientation;
};

// A class with hooks of its own, not a Data.
struct Hooks
{
    int saves = 0;
    int loads = 0;
    // These are the two calls the attribute makes on its object; here they only count, and write
    // nothing into the node.
    void save(ConfigXmlNode *) { ++saves; }
    void load(ConfigXmlNode *) { ++loads; }
};

class Meter : public Data
{
public:
    Meter() : buttons(true), bars()
    {
        buttons.init(this, "ButtonsConfig", "Buttons");
        // The object is set at construction, so getObject is non-null before any load.
        buttons.setObject(new Buttons);
        // The list is registered under the name of one entry; the saved tree wraps the entries in
        // BarAttributes, that name with an s added.
        bars.init(this, "BarAttribute", "");
        gain.init(this, "Gain", "Gain", 1, 0, 10, 1, "");
    }
    DataAttribute<Buttons> buttons;
    DataListAttribute<Bar> bars;
    NumericAttribute<int> gain;
};

// Sends a tree out as text and back through the parser, returning a new tree that the caller owns.
std::unique_ptr<ConfigXmlNode> reread(const ConfigXmlNode *root)
{
    return std::unique_ptr<ConfigXmlNode>(parseConfigXml(configXmlText(root)));
}

TEST(DataAttribute, SavesTheObjectInAChildNamedByTheKey)
{
    Meter meter;
    meter.buttons.getObject()->orientation.value = "Right";
    for (int i = 0; i < 3; ++i) {
        meter.bars.append(new Bar);
        meter.bars.at(i)->color.value = 10 + i;
    }
    auto root = savedTree(meter, "Meter");
    // Each nesting level indents one more tab, and an element with children closes on its own
    // line.
    EXPECT_EQ(configXmlText(root.get()),
              "<Meter>\n"
              "\t<ButtonsConfig>\n\t\t<Orientation>Right</Orientation>\n\t</ButtonsConfig>\n"
              "\t<BarAttributes>\n"
              "\t\t<BarAttribute>\n\t\t\t<Color>10</Color>\n\t\t</BarAttribute>\n"
              "\t\t<BarAttribute>\n\t\t\t<Color>11</Color>\n\t\t</BarAttribute>\n"
              "\t\t<BarAttribute>\n\t\t\t<Color>12</Color>\n\t\t</BarAttribute>\n"
              "\t</BarAttributes>\n"
              "\t<Gain>1</Gain>\n"
              "</Meter>\n");

    Meter copy;
    // Loading into a Meter with no bars builds three new Bar entries from the three elements, in
    // file order.
    copy.load(reread(root.get()).get());
    EXPECT_EQ(copy.buttons.getObject()->orientation.value, "Right");
    ASSERT_EQ(copy.bars.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.bars.at(i)->color.value, 10 + i);
}

TEST(DataAttribute, NullObjectWritesNothingAndMissingElementChangesNothing)
{
    DataAttribute<Hooks> hooks(false);
    hooks.init(nullptr, "Domain", "Domain");
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("R"));
    // With no object set, save adds no child, and loading a present Domain element does nothing.
    hooks.save(root.get());
    EXPECT_TRUE(root->children.empty());
    root->addChild("Domain");
    hooks.load(root.get());

    Hooks provided;
    hooks.setObject(&provided);
    // Load reaches the object only when a Domain child exists, so the load from other does not
    // count and loads ends at 1. Save writes the Domain element, left empty here because Hooks
    // writes nothing into it.
    hooks.load(root.get());
    std::unique_ptr<ConfigXmlNode> other(ConfigXmlNode::createRoot("R"));
    hooks.load(other.get());
    hooks.save(other.get());
    EXPECT_EQ(provided.loads, 1);
    EXPECT_EQ(provided.saves, 1);
    EXPECT_EQ(configXmlText(other.get()), "<R>\n\t<Domain></Domain>\n</R>\n");

    Meter meter;
    meter.buttons.getObject()->orientation.value = "Top";
    std::unique_ptr<ConfigXmlNode> empty(ConfigXmlNode::createRoot("Meter"));
    // An empty tree leaves the nested object's value at Top rather than resetting it to Left.
    meter.load(empty.get());
    EXPECT_EQ(meter.buttons.getObject()->orientation.value, "Top");
}

TEST(DataAttribute, CopyingByTextPassesNestedObjectsOver)
{
    Meter source;
    source.buttons.getObject()->orientation.value = "Right";
    source.bars.append(new Bar);
    source.gain.value = 5;
    Meter target;
    for (size_t i = 0; i < source.getAttributes().size(); ++i)
        target.getAttributes()[i]->initByString(source.getAttributes()[i]->getAsString());
    EXPECT_EQ(target.gain.value, 5);
    EXPECT_EQ(target.buttons.getObject()->orientation.value, "Left");
    EXPECT_EQ(target.bars.size(), 0);
}

TEST(DataListAttribute, EmptyListStaysEmptyAcrossSaveAndLoad)
{
    Meter meter;
    // Three rounds of save, reread and load check that an empty BarAttributes wrapper never loads
    // as an entry.
    for (int round = 0; round < 3; ++round) {
        auto root = reread(savedTree(meter, "Meter").get());
        meter.load(root.get());
        EXPECT_EQ(meter.bars.size(), 0) << "round " << round;
    }
    auto root = savedTree(meter, "Meter");
    // An empty list still writes its wrapper element, with nothing inside.
    EXPECT_NE(configXmlText(root.get()).indexOf("\t<BarAttributes></BarAttributes>\n"), -1);
}

TEST(DataListAttribute, MissingListElementKeepsTheList)
{
    Meter meter;
    meter.bars.append(new Bar);
    meter.bars.append(new Bar);
    // Without a BarAttributes element, load keeps the two existing entries instead of clearing
    // them.
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(QByteArray("<Meter><Gain>3</Gain></Meter>")));
    meter.load(root.get());
    EXPECT_EQ(meter.gain.value, 3);
    EXPECT_EQ(meter.bars.size(), 2);
}

TEST(DataListAttribute, LoadReplacesAndFreesTheOldEntries)
{
    liveBars = 0;
    {
        Meter meter;
        meter.bars.append(new Bar);
        // The saved tree holds one Bar; four more are appended afterwards, so the list differs
        // from the file before each load.
        auto root = reread(savedTree(meter, "Meter").get());
        for (int i = 0; i < 4; ++i)
            meter.bars.append(new Bar);
        for (int i = 0; i < 3; ++i)
            meter.load(root.get());
        EXPECT_EQ(meter.bars.size(), 1);
        EXPECT_EQ(liveBars, 1);
    }
    EXPECT_EQ(liveBars, 0);
}

} // namespace
