#ifndef TESTS_MENUBASE_MENUFIXTURE_H
#define TESTS_MENUBASE_MENUFIXTURE_H

#include "support/menubench.h"
#include "support/widgettree.h"

#include "menubase/event.h"
#include "view/widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The menu bench in menu mode with a 480 x 272 root widget standing in for
// the menu frame: touches go through the real input queue, events through
// the real event queues, one frame per step on the injected clock.
class MenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = new Widget(0, 0, 480, 272, nullptr);
        m_bench.setMenuRoot(m_root);
        m_bench.showNewMenu(true);
    }

    void TearDown() override
    {
        m_bench.setMenuRoot(nullptr);
        delete m_root;
        m_root = nullptr;
    }

    void runFrames(int count) { m_bench.runFrames(count); }

    // A touch and its release, each in a frame of its own (a press is taken
    // only when none came in the last five frames, so touches are spaced).
    void touch(int x, int y)
    {
        m_bench.postMousePressed(x, y);
        runFrames(1);
    }
    void release(int x, int y)
    {
        m_bench.postMouseReleased(x, y);
        runFrames(1);
    }
    void tap(int x, int y)
    {
        touch(x, y);
        release(x, y);
        runFrames(5);
    }
    void touchWidget(Widget *widget) { touch(widget->getScreenX0() + 1, widget->getScreenY0() + 1); }
    void tapWidget(Widget *widget) { tap(widget->getScreenX0() + 1, widget->getScreenY0() + 1); }

    // An event that writes a line into the log when it runs.
    class LogEvent : public Event
    {
    public:
        LogEvent(std::vector<std::string> &log, std::string text) : m_log(log), m_text(std::move(text)) {}
        void process() override { m_log.push_back(m_text); }

        std::vector<std::string> &m_log;
        std::string m_text;
    };
    EventPtr logEvent(const std::string &text) { return std::make_shared<LogEvent>(m_log, text); }

    MenuBench m_bench;
    std::vector<std::string> m_log;
    Widget *m_root = nullptr;
};

#endif
