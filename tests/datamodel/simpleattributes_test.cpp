/*
 * Exercises the numeric, string and on/off attributes and NamedObject: their starting limits,
 * display text, stored text, save and load, and which texts isValidString accepts. MessageCapture
 * counts the warnings that a refused or clamped value produces. Loading from a file and
 * initByString run side by side over one table, so their shared limits and their differences show
 * together.
 */
#include "configtrees.h"
#include "datamodel/boolattribute.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/namedobject.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "messagecapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

const float infinity = std::numeric_limits<float>::infinity();

TEST(NumericAttribute, StartsWithTheTypesLimits)
{
    NumericAttribute<int> i;
    NumericAttribute<float> f;
    EXPECT_EQ(i.minimum, std::numeric_limits<int>::min());
    EXPECT_EQ(i.maximum, std::numeric_limits<int>::max());
    // For float, numeric_limits::min is the smallest positive normal value, not the most negative
    // one, so a default float attribute starts with a positive minimum.
    EXPECT_EQ(f.minimum, std::numeric_limits<float>::min());
    EXPECT_EQ(f.maximum, std::numeric_limits<float>::max());
    EXPECT_EQ(i.value, 0);
    // A null format leaves the display to a form chosen per type.
    EXPECT_EQ(f.format, nullptr);
}

TEST(NumericAttribute, DisplayTexts)
{
    NumericAttribute<int> i;
    i.init(nullptr, "K", "L", -21, -60, 0, -21, "dBFS");
    // The display joins value and unit with a space, and the space stays when the unit is empty.
    EXPECT_EQ(i.getDisplayValue(), "-21 dBFS");
    i.unit = "";
    EXPECT_EQ(i.getDisplayValue(), "-21 ");
    // %03i pads to three characters, which -21 already fills, so only the unit changes in the
    // result.
    i.format = "%03i";
    i.unit = QString::fromLatin1("\xb5s");
    EXPECT_EQ(i.getDisplayValue(), QString::fromLatin1("-21 \xb5s"));

    NumericAttribute<float> f;
    f.init(nullptr, "K", "L", 2.0f, 0.0f, 10.0f, 2.0f, "dB");
    // Without a format a float shows one decimal, 2.0; with %.2f it shows 2.00.
    EXPECT_EQ(f.getDisplayValue(), "2.0 dB");
    f.format = "%.2f";
    EXPECT_EQ(f.getDisplayValue(), "2.00 dB");
    f.value = -infinity;
    // Minus infinity displays as off, with no unit.
    EXPECT_EQ(f.getDisplayValue(), "off");
}

TEST(NumericAttribute, SavesAndLoadsTheirTexts)
{
    NumericAttribute<float> gain;
    gain.init(nullptr, "Gain", "", 0.5f, -1.0f, 1.0f, 0.0f, "");
    gain.offAllowed = true;
    auto root = std::unique_ptr<ConfigXmlNode>(ConfigXmlNode::createRoot("R"));
    gain.save(root.get());
    // Save writes a float with six decimals, so 0.5 becomes 0.500000, and writes minus infinity as
    // -inf.
    EXPECT_EQ(root->getString("Gain"), "0.500000");

    gain.value = -infinity;
    root.reset(ConfigXmlNode::createRoot("R"));
    gain.save(root.get());
    EXPECT_EQ(root->getString("Gain"), "-inf");
    gain.value = 0;
    gain.load(root.get());
    EXPECT_EQ(gain.value, -infinity);
    // The file reader takes the leading number and ignores the trailing dB, giving 0.25.
    gain.load(parsedTree("<R><Gain>0.25dB</Gain></R>").get());
    EXPECT_EQ(gain.value, 0.25f);
}

// A number that comes as text, from a settings file or through initByString,
// is held to the attribute's limits; a float that is not a number or is
// infinite is refused, with a warning, and the value kept; only minus
// infinity ("off") passes where off is allowed.
TEST(NumericAttribute, NumbersFromTextAreHeldToTheLimits)
{
    struct IntCase
    {
        const char *text;
        int value;
        bool warned;
    };
    // Limits are 16 to 24, so 300 and 2147483647 clamp to 24 and -5 clamps to 16, each with one
    // warning. Empty text is not an int either, reads as 0 and clamps to 16.
    const IntCase intCases[] = {
        {"20", 20, false},
        {"300", 24, true},
        {"-5", 16, true},
        {"2147483647", 24, true},
        {"2.5", 16, true}, // not an int: 0, then the minimum
        {"", 16, true},
    };
    NumericAttribute<int> bits;
    bits.init(nullptr, "Bits", "", 16, 16, 24, 16, "");
    for (const IntCase &c : intCases) {
        SCOPED_TRACE(c.text);
        for (const bool fromFile : {true, false}) {
            // Resetting to 18 before each run shows whether a case changed the value. The capture
            // is created inside the loop and clears on construction, so it counts only that run's
            // messages.
            bits.value = 18;
            MessageCapture messages;
            if (fromFile)
                bits.load(parsedTree(QByteArray("<R><Bits>") + c.text + "</Bits></R>").get());
            else
                bits.initByString(c.text);
            EXPECT_EQ(bits.value, c.value) << (fromFile ? "load" : "initByString");
            EXPECT_EQ(messages.lines().size(), c.warned ? 1 : 0);
        }
    }

    struct FloatCase
    {
        const char *text;
        bool offAllowed;
        float value;
        bool warned;
    };
    // With limits -1 to 1, 7.25 clamps to 1 and -3 to -1, each with a warning. nan, inf and -inf
    // are refused and 0.25 kept, except that -inf passes silently when off is allowed.
    const FloatCase floatCases[] = {
        {"0.5", false, 0.5f, false},
        {"7.25", false, 1.0f, true},
        {"-3", false, -1.0f, true},
        {"nan", false, 0.25f, true},
        {"inf", false, 0.25f, true},
        {"-inf", false, 0.25f, true},
        {"-inf", true, -infinity, false},
        {"-3", true, -1.0f, true},
        {"inf", true, 0.25f, true},
        {"nan", true, 0.25f, true},
    };
    NumericAttribute<float> gain;
    gain.init(nullptr, "Gain", "", 0.25f, -1.0f, 1.0f, 0.0f, "");
    for (const FloatCase &c : floatCases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.offAllowed ? " off allowed" : ""));
        gain.offAllowed = c.offAllowed;
        for (const bool fromFile : {true, false}) {
            gain.value = 0.25f;
            MessageCapture messages;
            if (fromFile)
                gain.load(parsedTree(QByteArray("<R><Gain>") + c.text + "</Gain></R>").get());
            else
                gain.initByString(c.text);
            EXPECT_EQ(gain.value, c.value) << (fromFile ? "load" : "initByString");
            EXPECT_EQ(messages.lines().size(), c.warned ? 1 : 0);
        }
    }

    // Beyond the float range the file reads an infinity, refused;
    // initByString reads 0.
    gain.offAllowed = false;
    gain.value = 0.25f;
    gain.load(parsedTree("<R><Gain>1e39</Gain></R>").get());
    EXPECT_EQ(gain.value, 0.25f);
    // initByString reads 1e39 as 0, which lies inside the limits, so 0 is taken.
    gain.initByString("1e39");
    EXPECT_EQ(gain.value, 0.0f);

    // Where the file holds no value, nothing is read, and a value the owner
    // set beyond the limits stays.
    bits.value = 300;
    // Neither a missing element nor one holding only a child gives a value, so the out-of-range
    // 300 is never clamped.
    bits.load(parsedTree("<R></R>").get());
    bits.load(parsedTree("<R><Bits><X>1</X></Bits></R>").get());
    EXPECT_EQ(bits.value, 300);
}

TEST(NumericAttribute, TextForms)
{
    NumericAttribute<int> i;
    i.initByString("42");
    EXPECT_EQ(i.value, 42);
    EXPECT_EQ(i.getAsString(), "42");
    i.initByString("4x");
    // Text that is not wholly a number reads as 0, not as its leading 4; the limits here are the
    // type's full range, so 0 stands.
    EXPECT_EQ(i.value, 0);

    NumericAttribute<float> f;
    f.init(nullptr, "F", "", 0.0f, -100.0f, 100.0f, 0.0f, "");
    f.initByString("1.5");
    EXPECT_EQ(f.value, 1.5f);
    // getAsString matches the saved float form, with six decimals.
    EXPECT_EQ(f.getAsString(), "1.500000");
    f.initByString("1e40");
    // Text beyond the float range and non-numeric text both read as 0, which lies inside -100 to
    // 100.
    EXPECT_EQ(f.value, 0.0f);
    f.initByString("abc");
    EXPECT_EQ(f.value, 0.0f);
}

TEST(StringAttribute, EmptyTextIsAValueMissingElementIsNot)
{
    StringAttribute s;
    // The saved element holds empty text, and loading it gives an empty string, replacing default;
    // a missing element leaves kept in place.
    s.init(nullptr, "S", "", "");
    auto root = std::unique_ptr<ConfigXmlNode>(ConfigXmlNode::createRoot("R"));
    s.save(root.get());
    s.setValue("default");
    s.load(root.get());
    EXPECT_EQ(s.getValue(), "");
    s.setValue("kept");
    s.load(parsedTree("<R></R>").get());
    EXPECT_EQ(s.getValue(), "kept");
    s.initByString("text");
    EXPECT_EQ(s.getAsString(), "text");
    EXPECT_EQ(s.getDisplayValue(), "text");
}

TEST(BoolAttribute, OnlyOneIsTrue)
{
    BoolAttribute b;
    b.init(nullptr, "B", "", true);
    struct Case
    {
        const char *text;
        bool before;
        bool after;
    };
    // Only the text 1 reads as true; 0, true and empty text all read as false, and a missing
    // element keeps either value.
    const Case cases[] = {
        {"<R><B>1</B></R>", false, true},  {"<R><B>0</B></R>", true, false},
        {"<R><B>true</B></R>", true, false}, {"<R><B></B></R>", true, false},
        {"<R></R>", true, true},           {"<R></R>", false, false},
    };
    for (const Case &c : cases) {
        b.setValue(c.before);
        b.load(parsedTree(c.text).get());
        EXPECT_EQ(b.value, c.after) << c.text;
    }
    b.setValue(true);
    EXPECT_EQ(b.getAsString(), "1");
    EXPECT_EQ(b.getDisplayValue(), "on");
    // initByString follows the same rule, so yes gives false.
    b.initByString("yes");
    EXPECT_FALSE(b.value);
    EXPECT_EQ(b.getAsString(), "0");
    EXPECT_EQ(b.getDisplayValue(), "off");
    auto root = std::unique_ptr<ConfigXmlNode>(ConfigXmlNode::createRoot("R"));
    b.save(root.get());
    EXPECT_EQ(root->getString("B"), "0");
}

// The texts that are a value of their setting, as its stored form gives
// it: what a check of a value from outside lets through to loading. Loading
// itself takes any text (an on/off setting reads "2" as off).
TEST(Attribute, ValidStringsAreTheStoredFormsOfValues)
{
    BoolAttribute onOff;
    onOff.init(nullptr, "B", "", true);
    NumericAttribute<int> count;
    count.init(nullptr, "I", "", 5, 1, 10, 5, "");
    NumericAttribute<float> level;
    level.init(nullptr, "F", "", 2.0f, 1.0f, 3.0f, 2.0f, "");
    NumericAttribute<float> levelOrOff;
    levelOrOff.init(nullptr, "O", "", 2.0f, 1.0f, 3.0f, 2.0f, "");
    levelOrOff.offAllowed = true;
    StringAttribute name;
    name.init(nullptr, "S", "", "x");
    // Valid means a text the stored form could produce. For on/off that is exactly 1 or 0; for
    // int, any whole decimal number in int range, even outside the limits 1 to 10. For float it is
    // any finite decimal, even -40, with -inf only where off is allowed and 1e39 failing as beyond
    // float range; for a string, any text.
    const struct
    {
        const Attribute *attribute;
        const char *text;
        bool valid;
    } cases[] = {
        {&onOff, "1", true},
        {&onOff, "0", true},
        {&onOff, "2", false},
        {&onOff, "true", false},
        {&onOff, "", false},
        {&onOff, " 1", false},
        {&onOff, "01", false},
        {&count, "7", true},
        {&count, "-3", true},
        {&count, "2147483647", true},
        {&count, "2147483648", false},
        {&count, "7.5", false},
        {&count, "7x", false},
        {&count, "0x7", false},
        {&count, "", false},
        {&level, "1.5", true},
        {&level, "1.500000", true},
        {&level, "-40", true},
        {&level, "1e3", true},
        {&level, "1,5", false},
        {&level, "fast", false},
        {&level, "", false},
        {&level, "nan", false},
        {&level, "inf", false},
        {&level, "-inf", false},
        {&level, "1e39", false},
        {&levelOrOff, "-inf", true},
        {&levelOrOff, "inf", false},
        {&name, "", true},
        {&name, "any text", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.attribute->isValidString(QString::fromLatin1(c.text)), c.valid)
            << c.attribute->key.toStdString() << " \"" << c.text << "\"";
}

TEST(NamedObject, NameIsAnUnregisteredStringAttribute)
{
    NamedObject object;
    // The name attribute starts with key and label both Name and an empty value, and setName
    // changes that value.
    EXPECT_EQ(object.name.key, "Name");
    EXPECT_EQ(object.name.label, "Name");
    EXPECT_EQ(object.name.getValue(), "");
    object.setName("Group 1");
    EXPECT_EQ(object.name.getValue(), "Group 1");
}

} // namespace
