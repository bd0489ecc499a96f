#include "loudnessviewfixture.h"

#include "support/disconnectservices.h"

#include "application/coreinstrumentviewhost.h"
#include "application/corewidgethost.h"
#include "application/frameloop.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/configmanager.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/instrumentviewhost.h"
#include "instrumentview/instrumentviews.h"
#include "menubase/action.h"
#include "menubase/buttonkit.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Views on the measuring screen painted frame by frame as the frame loop
// paints them, each frame on the next of the three screen pages, with the
// widgets' host, display and settings of the program.
class TooSmallNoticeTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        m_group->setChannelMode(&m_stereo);
        m_previousViewHost = InstrumentViewHost::instance();
        m_previousWidgetHost = WidgetHost::instance();
        InstrumentViewHost::install(&coreInstrumentViewHost);
        WidgetHost::install(&m_widgetHost);
        connectDisplayServices();
        connectSettingsServices();
        resetFrameLoop();
        frameLoop().setRealTimePriority(false);
        m_previousRoot = instrumentRootWidget.exchange(&m_root);
        ActionButtonKit::install(&m_keys);
    }

    void TearDown() override
    {
        ActionButtonKit::install(nullptr);
        instrumentRootWidget = m_previousRoot;
        resetFrameLoop();
        disconnectServices();
        WidgetHost::install(m_previousWidgetHost);
        InstrumentViewHost::install(m_previousViewHost);
        LoudnessViewFixture::TearDown();
    }

    // Frames on the three pages in turn, from the first.
    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            drawBuffer = screenPages[i % 3];
            updateDrawPageIndex();
            frameLoop().paintInstruments();
        }
    }
    // The frames after a rebuild of the measuring screen: the first three
    // clear their page and paint the views' frames anew.
    void runFramesAfterRebuild(int count)
    {
        frameLoop().requestScreenClear();
        runFrames(count);
    }

    // The rectangle as each of the three pages shows it.
    std::vector<QImage> pages(const QRect &rectangle)
    {
        std::vector<QImage> shown;
        for (uint16_t *page : screenPages) {
            drawBuffer = page;
            shown.push_back(logicalImage(rectangle.x(), rectangle.y(), rectangle.width(), rectangle.height()));
        }
        return shown;
    }

    ChannelModeStereo m_stereo;
    CoreWidgetHost m_widgetHost;
    ButtonKit m_keys;
    InstrumentViewHost *m_previousViewHost = nullptr;
    WidgetHost *m_previousWidgetHost = nullptr;
    Widget *m_previousRoot = nullptr;
    Widget m_root{0, 0, 480, 272, nullptr};
};

Widget *viewOf(Instrument *instrument, const QRect &r)
{
    return instrumentViews.createView(instrument, r.x(), r.y(), r.width(), r.height());
}

Widget *keyPanelOf(Instrument *instrument, const QRect &r)
{
    return instrumentViews.createButtonsView(instrument, instrument->getButtonsConfig(), r.x(), r.y(), r.width(),
                                             r.height());
}

// The pixels of a picture read from a page in one colour of the display.
int pixelsOf(const QImage &image, uint16_t color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const uint16_t *>(image.constScanLine(y));
        count += int(std::count(line, line + image.width(), color));
    }
    return count;
}

} // namespace

// Views that clear or fill their area in a pass of their own, and a key
// panel whose keys paint themselves after a repaint, show the notice on
// every page all the same, as a view with no content of its own shows it,
// and it stands still: once there, no frame paints the view again.
TEST_F(TooSmallNoticeTest, TheNoticeStaysOnEveryPageWhateverTheViewPaints)
{
    SdiInterfaceInstrument sdi(nullptr);
    HardwareStatusInstrument hardware(nullptr);
    ItuChartrecorderInstrument chart(nullptr);
    DialnormInstrument dialnorm(m_group);
    LoudnessNumericInstrument numeric(m_group);
    VectorscopeInstrument scope(m_group);
    dialnorm.initActionCallbacks();
    // Its keys on its key panel.
    for (const std::shared_ptr<Action> &key : dialnorm.getAllActions())
        key->m_buttonEnabled.value = true;
    const struct
    {
        const char *kind;
        Widget *(*make)(Instrument *, const QRect &);
        Instrument *instrument;
        QRect rectangle;
    } cases[] = {
        {"SDI interface", viewOf, &sdi, QRect(40, 30, 150, 150)},
        {"hardware status", viewOf, &hardware, QRect(20, 20, 255, 200)},
        {"chart recorder", viewOf, &chart, QRect(100, 60, 199, 99)},
        {"dialnorm", viewOf, &dialnorm, QRect(30, 40, 209, 159)},
        {"loudness numeric", viewOf, &numeric, QRect(200, 100, 99, 60)},
        {"vectorscope", viewOf, &scope, QRect(50, 50, 149, 200)},
        {"dialnorm key panel", keyPanelOf, &dialnorm, QRect(100, 220, 300, 29)},
    };
    const uint16_t text = ConfigManager::getSM502SchemeColor(21);
    const uint16_t marker = 0x0821;
    for (const auto &c : cases) {
        const QRect &r = c.rectangle;
        auto plain = std::make_unique<InstrumentView>(r.x(), r.y(), r.width(), r.height(), c.instrument);
        ASSERT_TRUE(plain->isTooSmall()) << c.kind;
        runFramesAfterRebuild(9);
        const QImage notice = pages(r).front();
        plain.reset();
        ASSERT_GT(pixelsOf(notice, text), 100) << c.kind;

        testing::internal::CaptureStdout();
        std::unique_ptr<Widget> view(c.make(c.instrument, r));
        runFramesAfterRebuild(9);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(view) << c.kind;
        std::vector<QImage> shown = pages(r);
        for (size_t page = 0; page < shown.size(); ++page)
            EXPECT_TRUE(shown[page] == notice) << c.kind << " on page " << page;

        // Marked over, the view stays marked: no frame paints it again.
        resetClipRect();
        for (uint16_t *page : screenPages) {
            drawBuffer = page;
            fillRect(r.x(), r.y(), r.width(), r.height(), marker);
        }
        runFrames(6);
        shown = pages(r);
        for (size_t page = 0; page < shown.size(); ++page)
            EXPECT_EQ(pixelsOf(shown[page], marker), r.width() * r.height()) << c.kind << " on page " << page;
    }
}

// What the notice covers takes no touch: a key panel too small for its keys
// presses none of them, where one of their height does; the press gives the
// panel the focus as a press beside its keys would.
TEST_F(TooSmallNoticeTest, KeysUnderTheNoticeTakeNoPress)
{
    DialnormInstrument dialnorm(m_group);
    dialnorm.initActionCallbacks();
    const std::vector<std::shared_ptr<Action>> keys = dialnorm.getAllActions();
    ASSERT_FALSE(keys.empty());
    for (const std::shared_ptr<Action> &key : keys) {
        key->m_buttonEnabled.value = true;
        key->m_toggles = true;
    }
    const auto pressedKeys = [&keys] {
        return int(std::count_if(keys.begin(), keys.end(),
                                 [](const std::shared_ptr<Action> &key) { return key->m_toggleState; }));
    };
    for (const int height : {40, 29}) {
        const QRect r(100, 200, 300, height);
        std::unique_ptr<Widget> panel(keyPanelOf(&dialnorm, r));
        ASSERT_TRUE(panel);
        // The keys are laid out as the screen is drawn.
        testing::internal::CaptureStdout();
        runFramesAfterRebuild(3);
        testing::internal::GetCapturedStdout();
        const bool tooSmall = static_cast<InstrumentView *>(panel.get())->isTooSmall();
        EXPECT_EQ(tooSmall, height < 30) << height;
        for (const std::shared_ptr<Action> &key : keys)
            key->m_toggleState = false;
        for (int x = r.left() + 4; x < r.right(); x += 8)
            panel->mousePressed(x, r.center().y());
        if (tooSmall)
            EXPECT_EQ(pressedKeys(), 0) << height;
        else
            EXPECT_GT(pressedKeys(), 0) << height;
    }
}
