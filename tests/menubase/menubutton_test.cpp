/*
 * Tests MenuButton: when a press's events run and which sender they see, selection of plain,
 * toggle and radio buttons, disabled buttons, auto-repeat timing, deleting a button while its
 * press is queued or while it belongs to a RadioButtonList, closing an open field on reselection
 * through ActiveFieldHost, repaint counting, shortening text with fitLine, and the painted face
 * colours. The button helper makes a 100-wide button at its own height whose pressed event logs
 * its text. PageWithOpenField counts closeActiveField calls.
 */
#include "menufixture.h"

#include "menubase/activefieldhost.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"
#include "menubase/radiobuttonlist.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

class MenuButtonTest : public MenuFixture
{
protected:
    MenuButton *button(const QString &text, int x, int y)
    {
        auto *b = new MenuButton(m_root, text);
        b->setBounds(x, y, 100, b->m_height);
        b->m_pressedEvents.addEvent(logEvent(text.toStdString()));
        return b;
    }
};

// Records whether the page was asked to close its open field.
class PageWithOpenField : public ActiveFieldHost
{
public:
    // The return value reports whether a field was open and closed. When it is false, the press
    // goes on as usual, as the last part of the reselection test shows.
    bool closeActiveField() override
    {
        ++m_closed;
        return m_active;
    }
    bool m_active = true;
    int m_closed = 0;
};

} // namespace

TEST_F(MenuButtonTest, APressRunsTheButtonsEventsAFrameLaterWithTheButtonAsSender)
{
    MenuButton *ok = button("ok", 10, 10);
    Widget *sender = nullptr;
    struct SenderEvent : Event
    {
        explicit SenderEvent(Widget **seen) : m_seen(seen) {}
        void process() override { *m_seen = m_sender; }
        Widget **m_seen;
    };
    ok->m_pressedEvents.addEvent(std::make_shared<SenderEvent>(&sender));
    // Point 20,15 lies inside the button at 10,10.
    touch(20, 15);
    EXPECT_TRUE(ok->m_pressed);
    EXPECT_TRUE(m_log.empty()) << "nothing runs in the frame of the touch";
    // The press is queued during the touch, moves to the next frame's queue, and runs only on the
    // second frame.
    runFrames(1);
    EXPECT_TRUE(m_log.empty()) << "the pressed event waits for the next frame's queue";
    runFrames(1);
    EXPECT_EQ(m_log, std::vector<std::string>{"ok"});
    // The sender is set to the pressed button before process runs.
    EXPECT_EQ(sender, ok);
    release(20, 15);
    EXPECT_FALSE(ok->m_pressed);
}

TEST_F(MenuButtonTest, SelectionOfPlainToggleAndRadioButtons)
{
    MenuButton *plain = button("plain", 0, 0);
    MenuButton *toggle = button("toggle", 0, 30);
    toggle->m_toggle = true;
    MenuButton *first = button("first", 0, 60);
    MenuButton *second = button("second", 0, 90);
    auto group = RadioButtonList::create();
    group->addButton(first);
    group->addButton(second);

    // A plain button's tap never changes its selection, whether it starts unselected or selected.
    tapWidget(plain);
    EXPECT_FALSE(plain->m_selected) << "a plain button keeps its state";
    plain->m_selected = true;
    tapWidget(plain);
    EXPECT_TRUE(plain->m_selected);
    tapWidget(toggle);
    EXPECT_TRUE(toggle->m_selected);
    tapWidget(toggle);
    EXPECT_FALSE(toggle->m_selected);
    tapWidget(first);
    EXPECT_TRUE(first->m_selected);
    // Touching without releasing already moves the radio selection from first to second on
    // touch-down.
    touchWidget(second);
    EXPECT_FALSE(first->m_selected);
    EXPECT_TRUE(second->m_selected);
    EXPECT_FALSE(second->m_pressed) << "a radio member shows no pressed look";
    EXPECT_EQ(group->getSelectedButton(), second);
    // The release plus five frames let the queued presses run before the next tap.
    release(0, 0);
    runFrames(5);
    tapWidget(second);
    EXPECT_TRUE(second->m_selected) << "pressing the selected member selects it again";
    // Every press logs once, including the press that reselects the radio member that was already
    // selected.
    EXPECT_EQ(m_log, (std::vector<std::string>{"plain", "plain", "toggle", "toggle", "first", "second", "second"}));
}

TEST_F(MenuButtonTest, ADisabledButtonSwallowsTheTouchAndPostsNothing)
{
    MenuButton *below = button("below", 10, 10);
    // Both buttons share a spot. The later one, above, gets the touch first and, being disabled,
    // consumes it, so below is not pressed either.
    MenuButton *above = button("above", 10, 10);
    above->m_enabled = false;
    touch(20, 15);
    EXPECT_FALSE(above->m_pressed);
    EXPECT_FALSE(below->m_pressed);
    // The pressed flag is forced on here to show that a release inside a disabled button leaves it
    // as it is.
    above->m_pressed = true;
    release(20, 15);
    EXPECT_TRUE(above->m_pressed) << "a release inside a disabled button leaves its state";
    runFrames(5);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_bench.eventQueues().queuedNextFrame(), 0u);
}

TEST_F(MenuButtonTest, ReleasingOutsideClearsThePressedLook)
{
    MenuButton *ok = button("ok", 10, 10);
    touch(20, 15);
    EXPECT_TRUE(ok->m_pressed);
    release(300, 200);
    EXPECT_FALSE(ok->m_pressed);
}

TEST_F(MenuButtonTest, AutoRepeatFiresAtTicksThirtyFortyOneAndFiftyTwo)
{
    MenuButton *step = button("step", 10, 10);
    step->m_autoRepeat = true;
    // The press and the vsync ticks are driven directly, and a repeat is counted whenever the
    // queue grows. Repeats come 30 ticks after the press and then every 11 ticks (41, 52). The
    // release at tick 52 comes after that tick's repeat, so none follow.
    step->mousePressed(20, 15);
    int presses = 1;
    std::vector<int> ticks = {0};
    for (int tick = 1; tick <= 60; ++tick) {
        const size_t before = m_bench.eventQueues().queuedNextFrame();
        step->onMenuVSync();
        if (m_bench.eventQueues().queuedNextFrame() > before) {
            ticks.push_back(tick);
            ++presses;
        }
        if (tick == 52)
            step->mouseReleased(20, 15);
    }
    EXPECT_EQ(ticks, (std::vector<int>{0, 30, 41, 52}));
    EXPECT_EQ(presses, 4);
}

TEST_F(MenuButtonTest, AHeldButtonRepeatsThroughTheFrameLoop)
{
    MenuButton *step = button("step", 10, 10);
    step->m_autoRepeat = true;
    touch(20, 15);
    // Through the frame loop each press runs one frame after it is queued, so after 52 frames the
    // tick-52 press is still waiting, and the 30 frames after the release run only that one.
    runFrames(52);
    EXPECT_EQ(m_log.size(), 3u) << "the touch, tick 30 and tick 41; tick 52 is still queued";
    release(20, 15);
    runFrames(30);
    EXPECT_EQ(m_log.size(), 4u);
}

TEST_F(MenuButtonTest, AButtonDeletedBeforeItsPressedEventRunsIsNeverTouched)
{
    MenuButton *doomed = button("doomed", 10, 10);
    touch(20, 15);
    EXPECT_EQ(m_bench.eventQueues().queuedNextFrame(), 1u);
    delete doomed;
    // Deleting the button removes its queued press, so the event never reaches a freed sender.
    EXPECT_EQ(m_bench.eventQueues().queuedNextFrame(), 0u) << "the pending press is withdrawn with its sender";
    runFrames(3);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MenuButtonTest, ARadioGroupForgetsAMemberThatIsDeleted)
{
    MenuButton *first = button("first", 0, 0);
    MenuButton *second = button("second", 0, 30);
    MenuButton *third = button("third", 0, 60);
    auto group = RadioButtonList::create();
    group->addButton(first);
    group->addButton(second);
    group->addButton(third);
    // The selected member is deleted: the rest shift down, index 2 is out of range and returns
    // null, and the group has no selection left.
    second->m_selected = true;
    delete second;
    EXPECT_EQ(group->getButtonCount(), 2);
    EXPECT_EQ(group->getButton(1), third);
    EXPECT_EQ(group->getButton(2), nullptr);
    EXPECT_EQ(group->getSelectedButton(), nullptr);
    tapWidget(first);
    EXPECT_TRUE(first->m_selected);
    // A button that moved to another group and is deleted leaves the first
    // group too.
    auto other = RadioButtonList::create();
    // third now belongs to both groups, and deleting it removes it from each of them.
    other->addButton(third);
    delete third;
    EXPECT_EQ(group->getButtonCount(), 1);
    EXPECT_EQ(other->getButtonCount(), 0);
    group->deselectAll();
    EXPECT_FALSE(first->m_selected);
}

TEST_F(MenuButtonTest, PressingTheSelectedFieldButtonClosesTheOpenFieldInstead)
{
    MenuButton *field = button("field", 10, 10);
    // A selected button with m_reselectClosesField set asks the installed host to close its field,
    // and its own events do not run.
    field->m_reselectClosesField = true;
    field->m_selected = true;
    PageWithOpenField page;
    ActiveFieldHost::install(&page);
    tapWidget(field);
    EXPECT_EQ(page.m_closed, 1);
    EXPECT_TRUE(m_log.empty()) << "the button's events do not run";
    // Without an active page the press runs as any other.
    page.m_active = false;
    tapWidget(field);
    EXPECT_EQ(m_log, std::vector<std::string>{"field"});
    // The page lives on the stack, so it is uninstalled before it goes out of scope and later
    // tests do not reach it.
    ActiveFieldHost::install(nullptr);
}

TEST_F(MenuButtonTest, SetTextRepaintsOnlyAChange)
{
    MenuButton *b = button("same", 0, 0);
    // The counter is reset so that only this test's repaints are counted. Setting the same text
    // causes none, while a real change counts 3.
    b->m_paintUpdateCount = 0;
    b->setText("same");
    EXPECT_EQ(b->m_paintUpdateCount, 0);
    b->setText("other");
    EXPECT_EQ(b->m_paintUpdateCount, 3);
    // Deselecting also clears the pressed look.
    b->setSelected(true);
    b->m_pressed = true;
    b->setSelected(false);
    EXPECT_FALSE(b->m_pressed);
}

TEST_F(MenuButtonTest, ALineThatTakesTheWidthLessNinePixelsIsShortened)
{
    // A line survives only if the width is at least its text width plus 10; one pixel less
    // shortens it with "...". At width 5 only "..." remains, and an empty line stays empty.
    const QFontMetrics metrics(menuFont());
    const QString line = QStringLiteral("Load Preset");
    const int width = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, line).width();
    EXPECT_EQ(MenuButton::fitLine(line, width + 10, metrics), line);
    const QString shortened = MenuButton::fitLine(line, width + 9, metrics);
    EXPECT_TRUE(shortened.endsWith("...")) << shortened.toStdString();
    EXPECT_LT(metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, shortened).width(), width);
    EXPECT_EQ(MenuButton::fitLine(line, 5, metrics), QStringLiteral("..."));
    EXPECT_EQ(MenuButton::fitLine(QString(), 60, metrics), QString());
}

TEST_F(MenuButtonTest, FillFollowsTheButtonsState)
{
    // The face colour at the button's centre (no text there) for each state.
    const struct
    {
        const char *state;
        bool enabled, selected, pressed, background;
        QColor top, bottom;
    } cases[] = {
        {"plain", true, false, false, false, QColor(243, 243, 243), QColor(218, 218, 218)},
        {"pressed", true, false, true, false, QColor(218, 218, 218), QColor(243, 243, 243)},
        {"selected", true, true, false, false, QColor(48, 41, 23), QColor(28, 27, 26)},
        {"disabled", false, false, false, false, QColor(166, 166, 166), QColor(166, 166, 166)},
        {"disabled with background", false, false, false, true, QColor(0, 0, 200), QColor(0, 0, 200)},
    };
    // Each state is painted into a white 60 x 40 image and sampled near the top and bottom edges
    // at x = 30, with 4 per channel allowed. Pressed swaps plain's top and bottom colours,
    // disabled is flat grey, and a background colour replaces the disabled grey.
    for (const auto &c : cases) {
        MenuButton b(nullptr, "");
        b.setBounds(0, 0, 60, 40);
        b.m_enabled = c.enabled;
        b.m_selected = c.selected;
        b.m_pressed = c.pressed;
        if (c.background)
            b.setBackgroundColor(QColor(0, 0, 200));
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        b.paint(&painter);
        painter.end();
        auto near = [](const QColor &a, const QColor &e) {
            return std::abs(a.red() - e.red()) <= 4 && std::abs(a.green() - e.green()) <= 4
                && std::abs(a.blue() - e.blue()) <= 4;
        };
        EXPECT_TRUE(near(image.pixelColor(30, 3), c.top)) << c.state << " top";
        EXPECT_TRUE(near(image.pixelColor(30, 36), c.bottom)) << c.state << " bottom";
    }
}
