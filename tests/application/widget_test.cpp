/*
 * Tests of the widget tree: a hidden parent takes its subtree out of painting passes, key input
 * and hit tests; hiding repaints only on a change; screen positions add up along the parent chain;
 * deleting or removing children keeps the others' order and clears weak pointers; the action
 * controlbar's clip follows the display rotation; and a child deleted while input is forwarded is
 * not asked again. Probe widgets write each call they get into the fixture's shared log, so a test
 * can check which widgets were reached and in what order.
 */
#include "support/corefixture.h"
#include "view/widget.h"
#include "view/widgetpointer.h"

namespace {

// Logs every background pass, fast pass and key it gets under its own name, so one log shows the
// order of calls across the tree.
class Probe : public Widget
{
public:
    Probe(Widget *parent, std::vector<std::string> &log, const std::string &name)
        : Widget(0, 0, 10, 10, parent), m_log(log), m_name(name)
    {
    }
    void paintStaticBackground() override { m_log.push_back(m_name + " background"); }
    void paintFast() override { m_log.push_back(m_name + " fast"); }
    bool keyPressed(int) override
    {
        m_log.push_back(m_name + " key");
        // Not taking the key lets the root go on to its next child, so every child shows in the
        // log.
        return false;
    }
    std::vector<std::string> &m_log;
    std::string m_name;
};

class WidgetTest : public CoreFixture
{
};

} // namespace

TEST_F(WidgetTest, AHiddenParentHidesItsSubtreeFromPassesInputAndHitTests)
{
    Widget root(0, 0, 100, 100, nullptr);
    auto *parent = new Probe(&root, m_log, "parent");
    auto *child = new Probe(parent, m_log, "child");
    new Probe(&root, m_log, "sibling");
    root.paintStaticBackgroundRecursive();
    root.keyPressed(1);
    // Backgrounds go depth first in the order children were added (parent, its child, then
    // sibling), while keys go from the last child added to the first.
    EXPECT_EQ(m_log, (std::vector<std::string>{"parent background", "child background", "sibling background",
                                               "sibling key", "parent key"}));
    // Child, parent and root all sit at 0,0, so screen point 5,5 lies inside the child's 10 by 10.
    EXPECT_TRUE(child->isInside(5, 5));
    parent->setVisible(false);
    m_log.clear();
    root.paintFastRecursive();
    root.keyPressed(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"sibling fast", "sibling key"}));
    // The child's own flag stays set; isVisible also looks at the ancestors, and hit tests follow
    // isVisible.
    EXPECT_TRUE(child->m_visible);
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(child->isInside(5, 5));
}

TEST_F(WidgetTest, SetVisibleRepaintsTheSubtreeOnlyOnChange)
{
    Widget root(0, 0, 100, 100, nullptr);
    auto *child = new Widget(1, 1, 5, 5, &root);
    for (int i = 0; i < 5; ++i) {
        root.paintUpdateRecursive();
        root.paintUpdateFramebufferRecursive();
    }
    EXPECT_EQ(child->m_paintUpdateCount, 0);
    // Setting visible on an already visible root is no change, so the child's counters stay at
    // zero.
    root.setVisible(true);
    EXPECT_EQ(child->m_paintUpdateCount, 0);
    root.setVisible(false);
    EXPECT_EQ(child->m_paintUpdateCount, 3);
    EXPECT_EQ(child->m_paintUpdateFramebufferCount, 4);
}

TEST_F(WidgetTest, GeometryIsRelativeToTheParentChain)
{
    Widget root(5, 7, 100, 100, nullptr);
    Widget *middle = new Widget(10, 20, 50, 50, &root);
    Widget *leaf = new Widget(1, 2, 3, 4, middle);
    // The origins add up: x is 5 + 10 + 1 = 16 and y is 7 + 20 + 2 = 29; width 3 covers x 16 to 18
    // and height 4 covers y 29 to 32, so 19 and 33 are outside.
    EXPECT_EQ(leaf->getScreenX0(), 16);
    EXPECT_EQ(leaf->getScreenY0(), 29);
    EXPECT_TRUE(leaf->isInside(16, 29));
    EXPECT_TRUE(leaf->isInside(18, 32));
    EXPECT_FALSE(leaf->isInside(19, 32));
    EXPECT_FALSE(leaf->isInside(18, 33));
}

TEST_F(WidgetTest, ADeletedWidgetLeavesItsParentAndItsWeakReferences)
{
    Widget root(0, 0, 100, 100, nullptr);
    auto *first = new Widget(0, 0, 1, 1, &root);
    auto *second = new Widget(0, 0, 1, 1, &root);
    new Widget(0, 0, 1, 1, second);
    WidgetPointer weak(second);
    EXPECT_EQ(weak.get(), second);
    delete second;
    EXPECT_EQ(root.children(), (std::vector<Widget *>{first}));
    EXPECT_FALSE(weak);
    // Passes and input after the delete must not reach the deleted child.
    root.paintDynamicRecursive();
    root.mouseReleased(0, 0);
}

TEST_F(WidgetTest, RemovalOperationsKeepTheOrderOfTheOthers)
{
    Widget root(0, 0, 100, 100, nullptr);
    auto *a = new Widget(0, 0, 1, 1, &root);
    auto *b = new Widget(0, 0, 1, 1, &root);
    auto *c = new Widget(0, 0, 1, 1, &root);
    auto *replacement = new Widget(0, 0, 1, 1, nullptr);
    WidgetPointer weakB(b);
    // The replacement takes b's place between a and c, and b is deleted, which clears the weak
    // pointer.
    root.replaceAndDeleteChild(b, replacement);
    EXPECT_FALSE(weakB);
    EXPECT_EQ(root.children(), (std::vector<Widget *>{a, replacement, c}));
    // a is only unlinked, so it can be added again below.
    root.removeAndNotDeleteChild(a);
    EXPECT_EQ(root.children(), (std::vector<Widget *>{replacement, c}));
    root.removeChild(c);
    EXPECT_EQ(root.children(), (std::vector<Widget *>{replacement}));
    root.add(a);
    root.removeAllChildren();
    EXPECT_TRUE(root.children().empty());
}

TEST_F(WidgetTest, ControlbarClippingKeepsDrawingAboveTheVisibleActionBar)
{
    struct Clip
    {
        int x0, y0, x1, y1;
    };
    // A page of the case's size and rotation that records the 2D engine's
    // clip.
    struct Clipping : DisplayServices
    {
        DrawTarget drawTarget() const override { return m_page; }
        void setClipRect(int x0, int y0, int x1, int y1) override { m_clips.push_back({x0, y0, x1, y1}); }
        void resetClipRect() override { ++m_resets; }
        DrawTarget m_page;
        std::vector<Clip> m_clips;
        int m_resets = 0;
    } display;
    DisplayServices::install(&display);
    std::vector<Clip> &clips = display.m_clips;
    const int &resets = display.m_resets;
    struct Case
    {
        int rotation;
        int fbWidth, fbHeight;
        Clip expected;
    };
    // The bar covers rows 240 to 272 of a 480 by 272 page. Unrotated the clip stops at row 240;
    // rotation 2 turns the page over, so the bar's 32 rows come first and the clip starts at 32;
    // rotations 1 and 3 turn rows into columns, giving a clip from column 32 or one ending at
    // column 240.
    const Case cases[] = {
        {2, 480, 272, {0, 32, 480, 272}},
        {0, 480, 272, {0, 0, 480, 240}},
        {1, 272, 480, {32, 0, 272, 480}},
        {3, 272, 480, {0, 0, 240, 480}},
    };
    Widget bar(0, 240, 480, 32, nullptr);
    m_app->m_actionControlbar = &bar;
    for (const Case &c : cases) {
        display.m_page.framebufferWidth = c.fbWidth;
        display.m_page.framebufferHeight = c.fbHeight;
        display.m_page.rotation = c.rotation;
        clips.clear();
        setControlbarClipping();
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(clips[0].x0, c.expected.x0) << "rotation " << c.rotation;
        EXPECT_EQ(clips[0].y0, c.expected.y0) << "rotation " << c.rotation;
        EXPECT_EQ(clips[0].x1, c.expected.x1) << "rotation " << c.rotation;
        EXPECT_EQ(clips[0].y1, c.expected.y1) << "rotation " << c.rotation;
    }
    Widget view(0, 0, 480, 272, nullptr);
    // A visible bar clips views at its top edge; hidden, the clip line is the full height of 272,
    // and setControlbarClipping resets the clip once instead of setting one.
    EXPECT_EQ(view.getClippingLine(), 240);
    bar.setVisible(false);
    EXPECT_EQ(view.getClippingLine(), 272);
    clips.clear();
    setControlbarClipping();
    EXPECT_TRUE(clips.empty());
    EXPECT_EQ(resets, 1);
    // The bar is a local, so the application must not keep pointing at it after the test.
    m_app->m_actionControlbar = nullptr;
}

TEST_F(WidgetTest, ClearBackgroundFillsItsRectangleInTheSchemesBackgroundColour)
{
    struct Fill
    {
        int x, y, width, height, colour;
    };
    std::vector<Fill> fills;
    m_screen.m_onFillRect = [&](int x, int y, int w, int h, int colour) { fills.push_back({x, y, w, h, colour}); };
    Widget view(12, 34, 56, 78, nullptr);
    // Without the colour scheme there is no colour to fill with.
    view.clearBackground();
    EXPECT_TRUE(fills.empty());
    // Each role maps to its own colour, so the expected 0x1001 shows the background uses role 1.
    m_settings.m_schemeColor = [](int role) { return 0x1000 + role; };
    SettingsServices::install(&m_settings);
    view.clearBackground();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x, 12);
    EXPECT_EQ(fills[0].y, 34);
    EXPECT_EQ(fills[0].width, 56);
    EXPECT_EQ(fills[0].height, 78);
    EXPECT_EQ(fills[0].colour, 0x1001);
}

namespace {

// Deletes a sibling while it handles a key, and does not take the key.
class Destroyer : public Widget
{
public:
    // Holds a reference to the test's pointer, so nulling it after the delete is seen by the test.
    Destroyer(Widget *parent, Widget *&victim) : Widget(0, 0, 10, 10, parent), m_victim(victim) {}
    bool keyPressed(int) override
    {
        delete m_victim;
        m_victim = nullptr;
        return false;
    }
    Widget *&m_victim;
};

} // namespace

TEST_F(WidgetTest, AChildDeletedWhileInputIsForwardedIsNotAskedAnyMore)
{
    Widget root(0, 0, 100, 100, nullptr);
    Widget *victim = new Probe(&root, m_log, "victim");
    new Destroyer(&root, victim);
    // The Destroyer, added last, gets the key first and deletes the victim, so the victim never
    // logs a key and only the Destroyer remains.
    EXPECT_FALSE(root.keyPressed(1));
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(root.children().size(), 1u);
}
