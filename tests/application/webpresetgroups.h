/*
 * TestGroup owns the TestInstruments that add() creates and deletes them in its destructor. Each
 * TestInstrument starts with ten shared TestActions whose key function the tests can change or
 * replace. A request that reaches a key shows up in that action's log, and readings show up as a
 * fixed Level element under the instrument's class name. The group reports itself as an AudioGroup
 * and saves only its name.
 */
#ifndef TESTS_APPLICATION_WEBPRESETGROUPS_H
#define TESTS_APPLICATION_WEBPRESETGROUPS_H

// Groups, instruments and key actions of the tests' own behind the preset
// manager's interfaces, for the web server's soft-key and readings requests.
#include "config/presetaction.h"
#include "config/presetgroup.h"
#include "config/presetinstrument.h"
#include "datamodel/configxmlnode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace webpresetgroups {

// Key action whose key function can be set, and which counts presses and releases in log instead
// of acting.
class TestAction : public PresetAction
{
public:
    // The same text serves as both name() and buttonText(); it defaults to empty.
    explicit TestAction(int keyFunction, const QString &text = QString()) : m_keyFunction(keyFunction), m_text(text)
    {
    }
    QString name() const override { return m_text; }
    QString globalActionName() const override { return QString(); }
    void setGlobalActionName(const QString &) override {}
    int remotePin() const override { return RemotePinOffValue; }
    int keyFunction() const override { return m_keyFunction; }
    void setKeyFunction(int value) override { m_keyFunction = value; }
    QString buttonText() const override { return m_text; }
    void press() override { log += "p"; }
    void release() override { log += "r"; }

    // Gets "p" per press and "r" per release, so one click leaves "pr".
    QString log;

private:
    int m_keyFunction;
    QString m_text;
};

class TestInstrument : public PresetInstrument
{
public:
    TestInstrument(const QString &className, Kind kind) : m_className(className), m_kind(kind)
    {
        // Key n sits at index n-1; all ten start as InstrumentValue, so each key does something
        // until a test turns it off.
        for (int i = 0; i < 10; ++i)
            actions.append(std::make_shared<TestAction>(PresetAction::KeyFunctionInstrumentValue));
    }
    QString className() const override { return m_className; }
    Kind kind() const override { return m_kind; }
    void setVisible(bool) override {}
    // Returns the public list, so entries a test replaces in actions are what callers see.
    QList<std::shared_ptr<PresetAction>> allActions() const override { return actions; }
    // Every instrument reports the same level, -23.0, inside an element named after its class.
    void saveReadings(ConfigXmlNode *node) override { node->addChild(m_className)->addValue("Level", "-23.0"); }
    // Key numbers here count from 1. The cast holds while every entry in actions is a TestAction.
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
    QStringList leftOutInstruments() const override { return {}; }
    // The new instrument goes last in instruments(), and the group deletes it when the group is
    // destroyed.
    TestInstrument *add(const QString &className, PresetInstrument::Kind kind)
    {
        m_instruments.append(new TestInstrument(className, kind));
        return static_cast<TestInstrument *>(m_instruments.back());
    }

private:
    QString m_name;
    // Starts at colour index 0 until setIdentifierColorIndex changes it.
    int m_colour = 0;
    QList<PresetInstrument *> m_instruments;
};

} // namespace webpresetgroups

#endif
