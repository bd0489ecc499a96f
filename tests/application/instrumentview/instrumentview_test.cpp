/*
 * Tests the base InstrumentView and views built on it, against a RecordingViewHost that installs
 * itself as the host while it exists and records what the views report. It covers the view's
 * parent, the too-small notice and how often it is redrawn, press handling and focus, the frame
 * and title, the registration of key-panel button areas, views being destroyed with their
 * instrument, the title text, and per-view screenshots. Several tests swap in the core host or the
 * global root widget and must restore the previous one before they return.
 */
#include "tests/instrumentview/viewfixture.h"

#include "application/coreinstrumentviewhost.h"
#include "application/frameloop.h"
#include "application/initalldefines.h"
#include "application/instrumentviewscreenshots.h"
#include "application/screenshotrequest.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/buttonsconfig.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/keyedinstrument.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/infoview.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/instrumentviewhost.h"
#include "instrumentview/instrumentviews.h"
#include "view/linuxfbdev.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Records what the views tell the application.
class RecordingViewHost : public InstrumentViewHost
{
public:
    // Installing in the constructor and uninstalling in the destructor ties the host's lifetime to
    // the fixture's m_host member.
    RecordingViewHost() { install(this); }
    ~RecordingViewHost() override { install(nullptr); }
    int framesPerSecondRounded() const override { return 50; }
    Widget *instrumentRoot() const override { return root; }
    void viewPressed(InstrumentView *view) override { pressed = view; }
    void addButtonArea(const void *owner, int, int, int width, int) override
    {
        areaOwner = owner;
        areaWidth = width;
    }
    void removeButtonArea(const void *owner) override
    {
        // Only the owner that registered the area can clear it, so a stale remove from another
        // owner leaves it in place.
        if (owner == areaOwner)
            areaOwner = nullptr;
    }
    QString groupName(const InstrumentGroup *) const override { return QString(); }
    int groupIdentifierColorIndex(const InstrumentGroup *) const override { return 0; }

    Widget *root = nullptr;
    InstrumentView *pressed = nullptr;
    const void *areaOwner = nullptr;
    int areaWidth = 0;
};

// A child that takes presses.
class PressTaker : public Widget
{
public:
    using Widget::Widget;
    bool mousePressed(int, int) override { return true; }
};

class InstrumentViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
    }

    void TearDown() override
    {
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        ViewFixture::TearDown();
    }

    // Declared first, so the host is built before, and destroyed after, the root widget and the
    // instrument.
    RecordingViewHost m_host;
    Widget m_root{0, 0, 480, 272, nullptr};
    KeyedInstrument m_instrument;
};

} // namespace

TEST_F(InstrumentViewTest, ViewsHangBelowTheMeasuringScreensRoot)
{
    m_host.root = &m_root;
    // The constructor hangs the view under the host's root. Deleting the view removes it from the
    // root's children again.
    auto *view = new InstrumentView(20, 20, 100, 100, &m_instrument);
    EXPECT_EQ(view->parent(), &m_root);
    EXPECT_EQ(m_root.children().size(), 1u);
    delete view;
    EXPECT_TRUE(m_root.children().empty());
}

TEST_F(InstrumentViewTest, TooSmallExactlyBelowTheInstrumentsMinimum)
{
    m_instrument.minWidth = 100;
    m_instrument.minHeight = 80;
    // A view is too small only when its width is below minWidth or its height is below minHeight.
    // 100×80 is exactly the minimum and fits.
    InstrumentView fits(20, 20, 100, 80, &m_instrument);
    InstrumentView narrow(20, 20, 99, 80, &m_instrument);
    InstrumentView low(20, 20, 100, 79, &m_instrument);
    EXPECT_FALSE(fits.isTooSmall());
    EXPECT_TRUE(narrow.isTooSmall());
    EXPECT_TRUE(low.isTooSmall());
}

TEST_F(InstrumentViewTest, TooSmallViewsShowTheNoticeInsteadOfTheirContent)
{
    m_instrument.minWidth = 300;
    InstrumentView view(20, 20, 200, 100, &m_instrument);
    // The visible child would cover the view, yet the dynamic pass draws the notice instead of the
    // content: more than 100 pixels of scheme colour 21 inside the view.
    auto *child = new PressTaker(0, 0, 200, 100, &view);
    child->setVisible(true);
    view.paintDynamicRecursive();
    const uint16_t text = ConfigManager::getSM502SchemeColor(21);
    int textPixels = 0;
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 220; ++x)
            textPixels += pixel(x, y) == text;
    EXPECT_GT(textPixels, 100);
}

// The notice stands still: each screen page gets it once, and again only
// after the view's area was painted anew (a full repaint) or the view was
// large enough in between.
TEST_F(InstrumentViewTest, TheNoticeGoesOnEachPageOnceUntilTheViewIsPaintedAnew)
{
    m_instrument.minWidth = 300;
    InstrumentView view(20, 20, 200, 100, &m_instrument);
    const uint16_t text = ConfigManager::getSM502SchemeColor(21);
    // Whether a dynamic pass on `page` draws the notice: the page is
    // cleared first, so only a notice drawn now shows.
    auto drawsNotice = [&](int page) {
        // Clears the page and draws on it, then sets drawPageIndex back to 0 so later drawing goes
        // to page 0.
        clearPage();
        drawPageIndex = page;
        view.paintDynamicRecursive();
        drawPageIndex = 0;
        int textPixels = 0;
        for (int y = 20; y < 120; ++y)
            for (int x = 20; x < 220; ++x)
                textPixels += pixel(x, y) == text;
        return textPixels > 100;
    };
    const struct
    {
        const char *step;
        int page;
        bool drawn;
    } frames[] = {
        {"first frame", 0, true},   {"second frame", 1, true}, {"third frame", 2, true},
        {"page 0 again", 0, false}, {"page 1 again", 1, false},
    };
    for (const auto &frame : frames)
        EXPECT_EQ(drawsNotice(frame.page), frame.drawn) << frame.step;
    // A full repaint draws the notice on page 1 once more, and only once.
    view.repaint();
    EXPECT_TRUE(drawsNotice(1)) << "after a full repaint";
    EXPECT_FALSE(drawsNotice(1));
    // A pass in which the view is large enough draws no notice, and then the next too-small pass
    // draws it again.
    m_instrument.minWidth = 100;
    EXPECT_FALSE(drawsNotice(1)) << "large enough";
    m_instrument.minWidth = 300;
    EXPECT_TRUE(drawsNotice(1)) << "too small again";
}

TEST_F(InstrumentViewTest, PressesInsideAreConsumedAndReachTheHostOnlyWhenNoChildTookThem)
{
    InstrumentView view(20, 20, 200, 100, &m_instrument);
    // A press inside the view is consumed and reported to the host as a press on the view.
    EXPECT_TRUE(view.mousePressed(50, 50));
    EXPECT_EQ(m_host.pressed, &view);
    m_host.pressed = nullptr;
    // (16, 16) lies outside the view at (20, 20), on its frame line, so the press is not consumed
    // and not reported.
    EXPECT_FALSE(view.mousePressed(16, 16)); // on the frame line
    EXPECT_EQ(m_host.pressed, nullptr);
    new PressTaker(10, 10, 50, 50, &view);
    // The child takes this press, so the view still consumes it but does not report it to the
    // host.
    EXPECT_TRUE(view.mousePressed(40, 40));
    EXPECT_EQ(m_host.pressed, nullptr);
    // A release inside the view is consumed and one outside it is not. The host is not involved
    // either way.
    EXPECT_TRUE(view.mouseReleased(150, 100));
    EXPECT_FALSE(view.mouseReleased(300, 200));
}

TEST_F(InstrumentViewTest, TheFrameRunsAroundTheViewAndTheTitleRow)
{
    const uint16_t frame = ConfigManager::getSM502SchemeColor(2); // no group
    InstrumentView view(40, 60, 200, 100, &m_instrument);
    // The frame lies 4 pixels outside the view: y 56 and 164, x 36 and 244 for a view at (40, 60)
    // of 200×100.
    view.paintBorder();
    EXPECT_EQ(pixel(140, 56), frame);
    EXPECT_EQ(pixel(140, 164), frame);
    EXPECT_EQ(pixel(36, 110), frame);
    EXPECT_EQ(pixel(244, 110), frame);
    clearPage();
    // With a permanent title, the top line moves up to y 41 to enclose a title row, and y 56 is no
    // longer frame.
    globalConfig.GroupTitleMode.setValue(GroupTitleModePermanent);
    view.paintBorder();
    EXPECT_EQ(pixel(140, 60 - 19), frame);
    EXPECT_NE(pixel(140, 56), frame);
}

TEST_F(InstrumentViewTest, KeyPanelsRegisterTheirButtonArea)
{
    ButtonsConfig *config = m_instrument.getButtonsConfig();
    ASSERT_NE(config, nullptr);
    {
        // The panel registers a button area with its own width while it exists and removes it when
        // it is destroyed.
        ButtonsView panel(20, 20, 123, 40, &m_instrument, config);
        EXPECT_EQ(m_host.areaOwner, &panel);
        EXPECT_EQ(m_host.areaWidth, 123);
        EXPECT_FALSE(panel.isFocusable());
        EXPECT_EQ(panel.isTooSmall(),
                  123 < config->getMinPixelWidth() || 40 < config->getMinPixelHeight());
    }
    EXPECT_EQ(m_host.areaOwner, nullptr);
}

TEST_F(InstrumentViewTest, APressMovesTheInstrumentFocus)
{
    // The core host and the global root are needed for focus to move between views. Both are
    // restored at the end of the test.
    m_host.install(&coreInstrumentViewHost);
    Widget *oldRoot = instrumentRootWidget.exchange(&m_root);
    auto *first = new InstrumentView(20, 20, 100, 100, &m_instrument);
    auto *second = new InstrumentView(200, 20, 100, 100, &m_instrument);
    EXPECT_TRUE(first->mousePressed(50, 50));
    // The press focuses the first view, and a press on the second one moves the focus there.
    EXPECT_TRUE(first->m_focus);
    EXPECT_TRUE(second->mousePressed(250, 50));
    EXPECT_FALSE(first->m_focus);
    EXPECT_TRUE(second->m_focus);
    // The information box never holds the focus: a press on it leaves the
    // focus where it is.
    InfoInstrument info(nullptr);
    // Stdout is captured so that whatever building the info view prints stays out of the test
    // output.
    testing::internal::CaptureStdout();
    auto *box = new InfoView(340, 20, 100, 100, &info);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(box->mousePressed(390, 70));
    EXPECT_FALSE(box->m_focus);
    EXPECT_TRUE(second->m_focus);
    delete first;
    delete second;
    delete box;
    instrumentRootWidget.store(oldRoot);
    m_host.install(&m_host);
}

TEST_F(InstrumentViewTest, AViewGoesWithItsInstrument)
{
    m_host.root = &m_root;
    InstrumentViewFactory::install(&instrumentViews);
    auto *instrument = new KeyedInstrument;
    // The key panel is created under the root and registers its area. Deleting the instrument
    // takes the panel, its child entry and its area with it.
    Widget *panel = instrument->createButtonsView(20, 20, 200, 40);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(m_root.children().size(), 1u);
    EXPECT_EQ(m_host.areaOwner, panel);
    delete instrument;
    EXPECT_TRUE(m_root.children().empty());
    EXPECT_EQ(m_host.areaOwner, nullptr);
    InstrumentViewFactory::install(nullptr);
}

TEST_F(InstrumentViewTest, TitleNamesTheGroupAndItsLoudnessStandard)
{
    initAllDefines();
    InstrumentGroupQueries::install(&instrumentGroupAnswers);
    m_host.install(&coreInstrumentViewHost);
    AudioGroup group;
    group.setName("PGM 1");
    group.setLoudnessType(new EbuLoudnessType(&group));
    KeyedInstrument instrument(&group);
    InstrumentView view(20, 40, 200, 100, &instrument);
    globalConfig.LoudnessStandardInfoEnabled.setValue(true);
    // With the standard info enabled, the title is the group name, " - ", and the loudness type's
    // text. When it is disabled, the title is only the name.
    EXPECT_EQ(view.getTitleText(), "PGM 1 - (EBU R128 -23 LUFS)");
    globalConfig.LoudnessStandardInfoEnabled.setValue(false);
    EXPECT_EQ(view.getTitleText(), "PGM 1");
    globalConfig.LoudnessStandardInfoEnabled.setValue(true);
    group.setLoudnessType(new SplLoudnessType(&group));
    // The SPL type's info is expected exactly as written, with the space before the closing
    // bracket.
    EXPECT_EQ(view.getLoudnessStandardInfo(), "(SPL 0 )");
    m_host.install(&m_host);
    InstrumentGroupQueries::install(nullptr);
}

// A per-view screenshot cuts each view of the measuring screen out of the
// screen's picture and saves it as its icon: an instrument's view as the
// instrument's icon, a key panel set visible as the panel's. Widgets that
// are no view are left out.
TEST_F(InstrumentViewTest, PerViewScreenshotSavesEachViewAsItsIcon)
{
    m_host.root = &m_root;
    Widget *oldRoot = instrumentRootWidget.exchange(&m_root);
    ScreenshotViewServices::install(&instrumentViewScreenshots);
    // The icon files are named from the program's folder, "../icons/".
    const QString bin = QString::fromStdString(root()) + "/app/bin";
    const QString icons = QString::fromStdString(root()) + "/app/icons";
    QDir().mkpath(bin);
    QDir().mkpath(icons);
    const QString oldFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(bin));
    m_instrument.getButtonsConfig()->Visible.value = true;
    auto *view = new InstrumentView(20, 30, 100, 80, &m_instrument);
    // The panel's config is set visible, so it gets an icon. The plain widget is no view and must
    // produce no file.
    auto *panel = new ButtonsView(200, 150, 120, 40, &m_instrument, m_instrument.getButtonsConfig());
    auto *other = new Widget(0, 0, 480, 20, &m_root);
    QImage screen(480, 272, QImage::Format_RGB32);
    // Every pixel gets a colour from its position (red x % 256, green y, and blue for x of 256 and
    // above), so each cut-out differs from one taken at another place.
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x % 256, y, (x / 256) * 128));
    }
    createScreenshotRequest(true, false);
    markScreenshotRequestPending();
    const bool saved = processScreenshotRequest(screenshotRequest, &screen);
    QDir::setCurrent(oldFolder);
    EXPECT_TRUE(saved);
    const struct
    {
        QString file;
        QRect rectangle;
    } expected[] = {
        {m_instrument.getIconFilename(), QRect(20, 30, 100, 80)},
        {m_instrument.getButtonsConfig()->getIconFilename(), QRect(200, 150, 120, 40)},
    };
    for (const auto &icon : expected) {
        ASSERT_TRUE(icon.file.startsWith("../icons/")) << icon.file.toStdString();
        // mid(8) drops "../icons" and keeps the "/name" part, which is appended to the icons
        // folder.
        const QImage picture(icons + icon.file.mid(8));
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), screen.copy(icon.rectangle))
            << icon.file.toStdString();
    }
    // Exactly two files: one for the view and one for the panel. The other widget adds none.
    EXPECT_EQ(QDir(icons).entryList(QDir::Files).size(), 2);
    delete view;
    delete panel;
    delete other;
    m_instrument.getButtonsConfig()->Visible.value = false;
    ScreenshotViewServices::install(nullptr);
    instrumentRootWidget.store(oldRoot);
}
