// The soft-key and readings requests over the preset's groups, with groups,
// instruments and key actions of the test's own behind the preset manager's
// interfaces.
#include "webpresetgroups.h"

#include "application/webget.h"
#include "application/webreply.h"
#include "config/configmanager.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace webpresetgroups;

// Runs the GET handlers directly against groups added to the shared configManager. TearDown clears
// them so the next test starts with no groups.
class WebGroupsTest : public ::testing::Test
{
protected:
    void TearDown() override { configManager.deleteInstrumentGroups(); }

    // Groups are numbered in the order they are added, so the first addGroup answers to
    // /AudioGroup/1.
    TestGroup *addGroup(const QString &name)
    {
        auto *group = new TestGroup(name);
        configManager.addInstrumentGroup(group);
        return group;
    }

    // Calls onGet with no socket and returns only the body; status and headers are not checked
    // here.
    static QByteArray get(const QString &path)
    {
        WebReply reply;
        onGet(QUrl(path), reply);
        return reply.body();
    }
};

// Compared byte for byte, tabs and newlines included.
const QByteArray Ok = "<response>\n\t<status>ok</status>\n</response>\n";
const QByteArray Error = "<response>\n\t<status>error</status>\n</response>\n";

// The OtherInstrument in Main is skipped. Key 3 is off on the first keyboard, so its press falls
// through to the second, whose log becomes "p". Keys 1 and 10 stay with the first: a click logs
// "pr", a release "r".
TEST_F(WebGroupsTest, GlobalKeyReachesTheFirstKeyboardWhoseKeyDoesSomething)
{
    EXPECT_EQ(get("/GlobalKey/3/press"), Error); // no keyboard at all
    TestGroup *group = addGroup("Main");
    group->add("ProgramMeterInstrument", PresetInstrument::OtherInstrument);
    TestInstrument *first = group->add("GlobalKeyboardInstrument", PresetInstrument::GlobalKeyboardInstrument);
    TestInstrument *second =
        addGroup("Keys")->add("GlobalKeyboardInstrument", PresetInstrument::GlobalKeyboardInstrument);
    first->action(3)->setKeyFunction(PresetAction::KeyFunctionOffValue);

    EXPECT_EQ(get("/GlobalKey/3/press"), Ok);
    EXPECT_EQ(get("/GlobalKey/1/click"), Ok);
    EXPECT_EQ(get("/GlobalKey/10/release"), Ok);
    EXPECT_EQ(first->action(3)->log, "");
    EXPECT_EQ(second->action(3)->log, "p");
    EXPECT_EQ(first->action(1)->log, "pr");
    EXPECT_EQ(first->action(10)->log, "r");
    // Numbers outside 1 to 10, a capitalised verb, a trailing slash and a non-number are all
    // refused. Key 1 of the second keyboard stays untouched, because the first takes key 1.
    for (const char *path : {"/GlobalKey/0/click", "/GlobalKey/11/click", "/GlobalKey/1/Click",
                             "/GlobalKey/1/click/", "/GlobalKey/x/click"})
        EXPECT_EQ(get(path), Error) << path;
    EXPECT_EQ(second->action(1)->log, "");
}

// Each number is listed under the name of the first keyboard whose key is not off. Key 2 is used
// on both, so "first 2" wins. Keys 3 to 9 are off everywhere and are left out.
TEST_F(WebGroupsTest, KeyListNamesTheKeysThatACommandReaches)
{
    EXPECT_EQ(get("/GlobalKey/list"), Ok); // no keyboard: no key
    TestInstrument *first =
        addGroup("Main")->add("GlobalKeyboardInstrument", PresetInstrument::GlobalKeyboardInstrument);
    TestInstrument *second =
        addGroup("Keys")->add("GlobalKeyboardInstrument", PresetInstrument::GlobalKeyboardInstrument);
    for (int n = 1; n <= 10; ++n) {
        first->actions[n - 1] = std::make_shared<TestAction>(
            n <= 2 ? PresetAction::KeyFunctionInstrumentValue : PresetAction::KeyFunctionOffValue,
            QString("first %1").arg(n));
        second->actions[n - 1] = std::make_shared<TestAction>(
            n == 2 || n == 10 ? PresetAction::KeyFunctionPresetValue : PresetAction::KeyFunctionOffValue,
            QString("second %1").arg(n));
    }
    EXPECT_EQ(get("/GlobalKey/list"),
              "<response>\n"
              "\t<Key>\n\t\t<Number>1</Number>\n\t\t<Name>first 1</Name>\n\t</Key>\n"
              "\t<Key>\n\t\t<Number>2</Number>\n\t\t<Name>first 2</Name>\n\t</Key>\n"
              "\t<Key>\n\t\t<Number>10</Number>\n\t\t<Name>second 10</Name>\n\t</Key>\n"
              "\t<status>ok</status>\n</response>\n");
    EXPECT_EQ(get("/GlobalKey/10/click"), Ok);
    EXPECT_EQ(second->action(10)->log, "pr");
}

// Group 2 is "Second": both ProgramMeter instruments write a reading and the LoudnessSum one is
// skipped. An unknown class still names the group but gives error. A missing group, group 0, a
// verb other than read, or no verb gives the bare error.
TEST_F(WebGroupsTest, ReadingsOfEveryInstrumentOfTheClassInTheGroup)
{
    addGroup("First");
    TestGroup *second = addGroup("Second");
    second->add("ProgramMeterInstrument", PresetInstrument::OtherInstrument);
    second->add("LoudnessSumInstrument", PresetInstrument::OtherInstrument);
    second->add("ProgramMeterInstrument", PresetInstrument::OtherInstrument);
    EXPECT_EQ(get("/AudioGroup/2/ProgramMeterInstrument/read"),
              "<response>\n\t<AudioGroup>\n\t\t<Name>Second</Name>\n"
              "\t\t<ProgramMeterInstrument>\n\t\t\t<Level>-23.0</Level>\n\t\t</ProgramMeterInstrument>\n"
              "\t\t<ProgramMeterInstrument>\n\t\t\t<Level>-23.0</Level>\n\t\t</ProgramMeterInstrument>\n"
              "\t</AudioGroup>\n\t<status>ok</status>\n</response>\n");
    EXPECT_EQ(get("/AudioGroup/1/NoSuchInstrument/read"),
              "<response>\n\t<AudioGroup>\n\t\t<Name>First</Name>\n\t</AudioGroup>\n"
              "\t<status>error</status>\n</response>\n");
    for (const char *path : {"/AudioGroup/3/ProgramMeterInstrument/read", "/AudioGroup/0/X/read",
                             "/AudioGroup/2/ProgramMeterInstrument/write", "/AudioGroup/2/ProgramMeterInstrument"})
        EXPECT_EQ(get(path), Error) << path;
}

} // namespace
