// The soft-key and readings requests over the preset's groups, with groups,
// instruments and key actions of the test's own behind the preset manager's
// interfaces.
#include "application/webget.h"
#include "application/webreply.h"
#include "config/configmanager.h"
#include "config/presetaction.h"
#include "config/presetgroup.h"
#include "config/presetinstrument.h"
#include "datamodel/configxmlnode.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestAction : public PresetAction
{
public:
    explicit TestAction(int keyFunction) : m_keyFunction(keyFunction) {}
    QString name() const override { return QString(); }
    QString globalActionName() const override { return QString(); }
    void setGlobalActionName(const QString &) override {}
    int remotePin() const override { return RemotePinOffValue; }
    int keyFunction() const override { return m_keyFunction; }
    void setKeyFunction(int value) override { m_keyFunction = value; }
    QString buttonText() const override { return QString(); }
    void press() override { log += "p"; }
    void release() override { log += "r"; }

    QString log;

private:
    int m_keyFunction;
};

class TestInstrument : public PresetInstrument
{
public:
    TestInstrument(const QString &className, Kind kind) : m_className(className), m_kind(kind)
    {
        for (int i = 0; i < 10; ++i)
            actions.append(std::make_shared<TestAction>(PresetAction::KeyFunctionInstrumentValue));
    }
    QString className() const override { return m_className; }
    Kind kind() const override { return m_kind; }
    void setVisible(bool) override {}
    QList<std::shared_ptr<PresetAction>> allActions() const override { return actions; }
    void saveReadings(ConfigXmlNode *node) override { node->addChild(m_className)->addValue("Level", "-23.0"); }
    TestAction *action(int n) const { return static_cast<TestAction *>(actions[n - 1].get()); }

    QList<std::shared_ptr<PresetAction>> actions;

private:
    QString m_className;
    Kind m_kind;
};

class TestGroup : public PresetGroup
{
public:
    explicit TestGroup(const QString &name) : m_name(name) {}
    ~TestGroup() override { qDeleteAll(m_instruments); }
    QString typeName() const override { return "AudioGroup"; }
    QString groupName() const override { return m_name; }
    // Saved as the real groups save their name.
    void save(ConfigXmlNode *element) override { element->addValue("ObjectName", m_name); }
    void load(ConfigXmlNode *) override {}
    int identifierColorIndex() const override { return m_colour; }
    void setIdentifierColorIndex(int index) override { m_colour = index; }
    PresetGroup *copy() const override { return nullptr; }
    void removeAllInstruments() override {}
    QStringList possibleInstrumentClassNames() const override { return QStringList(); }
    QList<PresetInstrument *> instruments() const override { return m_instruments; }
    TestInstrument *add(const QString &className, PresetInstrument::Kind kind)
    {
        m_instruments.append(new TestInstrument(className, kind));
        return static_cast<TestInstrument *>(m_instruments.back());
    }

private:
    QString m_name;
    int m_colour = 0;
    QList<PresetInstrument *> m_instruments;
};

class WebGroupsTest : public ::testing::Test
{
protected:
    void TearDown() override { configManager.deleteInstrumentGroups(); }

    TestGroup *addGroup(const QString &name)
    {
        auto *group = new TestGroup(name);
        configManager.addInstrumentGroup(group);
        return group;
    }

    static QByteArray get(const QString &path)
    {
        WebReply reply;
        onGet(QUrl(path), reply);
        return reply.body();
    }
};

const QByteArray Ok = "<response>\n\t<status>ok</status>\n</response>\n";
const QByteArray Error = "<response>\n\t<status>error</status>\n</response>\n";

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
    for (const char *path : {"/GlobalKey/0/click", "/GlobalKey/11/click", "/GlobalKey/1/Click",
                             "/GlobalKey/1/click/", "/GlobalKey/x/click"})
        EXPECT_EQ(get(path), Error) << path;
    EXPECT_EQ(second->action(1)->log, "");
}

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
