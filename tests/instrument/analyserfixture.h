#ifndef TESTS_INSTRUMENT_ANALYSERFIXTURE_H
#define TESTS_INSTRUMENT_ANALYSERFIXTURE_H

#include "instrumentworld.h"

#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmodestereo.h"
#include "instrument/instrumentscreenservices.h"
#include "menubase/action.h"
#include "menubase/eventsink.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

// The measuring screen as the analysers' keys see it: it counts what they
// ask for.
class CountingScreen : public InstrumentScreenServices
{
public:
    CountingScreen() { install(this); }
    ~CountingScreen() { install(nullptr); }
    void updateControlbar() override { ++controlbarUpdates; }
    void recallPreset(const QString &) override {}
    void resetActionIndex() override { ++actionIndexResets; }
    void repaintAll() override { ++repaints; }
    int controlbarUpdates = 0;
    int actionIndexResets = 0;
    int repaints = 0;
};

// The application's event queue: signalled events wait until run(), as
// they wait for the next frame.
class QueuedSink : public EventSink
{
public:
    QueuedSink() { install(this); }
    ~QueuedSink() override { install(nullptr); }
    void postEvent(const EventPtr &event) override { queue.push_back(event); }
    void postEventNextFrame(const EventPtr &event) override { queue.push_back(event); }
    // Until none is left: what the events signal runs too.
    void run()
    {
        while (!queue.empty()) {
            std::vector<EventPtr> events;
            events.swap(queue);
            for (const EventPtr &event : events)
                event->process();
        }
    }
    std::vector<EventPtr> queue;
};

// Groups of the channel modes the analysers offer their inputs for, with
// user labels.
class AnalyserFixture : public ::testing::Test
{
protected:
    AudioGroup *group(ChannelMode *mode, const QStringList &labels, bool stereo = false)
    {
        GroupRecord *record = world.addGroup();
        record->channelMode = mode;
        record->labels = labels;
        record->stereo = stereo;
        return InstrumentWorld::audioGroup(record);
    }
    AudioGroup *stereoGroup() { return group(&stereo, {"Left", "Right"}, true); }
    AudioGroup *fiveOneGroup() { return group(&fiveOne, {"L", "R", "C", "LFE", "LS", "RS"}); }
    AudioGroup *threeOneGroup() { return group(&threeOne, {"L", "R", "C", "S"}); }

    static QStringList labels(const std::vector<ActionPtr> &actions)
    {
        QStringList result;
        for (const ActionPtr &action : actions)
            result << action->m_label.getValue();
        return result;
    }
    static QStringList names(const std::vector<ActionPtr> &actions)
    {
        QStringList result;
        for (const ActionPtr &action : actions)
            result << action->m_name.getValue();
        return result;
    }
    // A key press as the control bar makes it, its events run as the next
    // frame runs them.
    void press(const ActionPtr &action)
    {
        action->press();
        sink.run();
    }

    InstrumentWorld world;
    CountingScreen screen;
    QueuedSink sink;
    ChannelModeStereo stereo;
    ChannelMode51 fiveOne;
    ChannelMode31 threeOne;
};

#endif // TESTS_INSTRUMENT_ANALYSERFIXTURE_H
