#include "support/corefixture.h"
#include "support/devicefolderfixture.h"
#include "support/filetext.h"

#include "application/customevents.h"
#include "application/presetgestureservices.h"
#include "application/startup.h"
#include "config/globalconfig.h"
#include "view/linuxfbdev.h"
#include "view/widget.h"

#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <thread>

namespace {

class CustomEventsTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        CustomEventServices::install(&customEvents);
        PresetGestureServices::install(&m_presets);
        m_savedRotation = screenRotation;
    }
    void TearDown() override
    {
        screenRotation = m_savedRotation;
        PresetGestureServices::install(nullptr);
        CoreFixture::TearDown();
    }

    // Posted from another thread, as the hardware-update thread posts them.
    void postFromWorker(int type, int x, int y)
    {
        std::thread worker([&] {
            QCoreApplication::postEvent(m_app.get(), new QMouseEvent(QEvent::Type(type), QPointF(x, y), Qt::LeftButton,
                                                                    Qt::LeftButton, Qt::NoModifier));
        });
        worker.join();
    }

    struct Presets : PresetGestureServices
    {
        QStringList presetNames(int rotation) const override { return rotation == 0 ? m_landscape : m_portrait; }
        void previewPreset(PresetStep step) override { m_steps.push_back(step); }
        void loadPresetOrSwitchRotation() override { ++m_loads; }
        void copyNewPresetsFromUsb() override { ++m_usbCopies; }

        QStringList m_landscape{"L1", "L2"};
        QStringList m_portrait{"P1", "P2"};
        std::vector<PresetStep> m_steps;
        int m_loads = 0;
        int m_usbCopies = 0;
    } m_presets;
    int m_savedRotation = 2;
};

// Touches reach the GUI thread only through Qt's event queue and then the
// input queue: nothing happens before the GUI thread runs its posted events.
// A press outside every button area is queued as well, for the view under
// it to take the instrument focus.
TEST_F(CustomEventsTest, TouchesBecomeQueuedInputOnTheGuiThread)
{
    m_app->addButtonArea(this, 0, 0, 10, 10);
    postFromWorker(touchPressEventType, 5, 5);
    postFromWorker(touchMoveEventType, 6, 6);
    postFromWorker(touchReleaseEventType, 7, 7);
    EXPECT_EQ(m_app->eventQueues().queuedInput(), 0u);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_app->eventQueues().queuedInput(), 3u);
    EXPECT_FALSE(touchDown);
    // After the frames that run the queue (and outlast the press and
    // release blocks).
    runFrames(6);
    EXPECT_EQ(m_app->eventQueues().queuedInput(), 0u);
    postFromWorker(touchPressEventType, 40, 20);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_app->eventQueues().queuedInput(), 1u);
    EXPECT_TRUE(touchDown);
    runFrames(6);
    postFromWorker(touchReleaseEventType, 40, 20);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_app->eventQueues().queuedInput(), 1u);
    EXPECT_FALSE(touchDown);
    m_app->removeButtonArea(this);
}

TEST_F(CustomEventsTest, TheThirteenTypesAreRegisteredInOrder)
{
    EXPECT_GE(touchReleaseEventType, QEvent::User);
    const int types[] = {touchReleaseEventType, touchMoveEventType,  touchPressEventType,  swipeCode3EventType,
                         swipeCode4EventType,   swipeCode1EventType, swipeCode2EventType,  doubleTapEventType,
                         longPressEventType,    cornerPressEventType, tabletMoveEventType, tabletPressEventType,
                         quitEventType};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(customEvents.eventType(i), types[i]);
    EXPECT_EQ(customEvents.eventType(13), int(QEvent::None));
}

// Which preview a swipe shows, by type and rotation.
TEST_F(CustomEventsTest, SwipesPreviewPresetsByRotation)
{
    using P = PresetGestureServices;
    const struct
    {
        int rotation;
        int type;
        P::PresetStep step;
    } cases[] = {
        {0, swipeCode3EventType, P::NextHorizontalPreset},     {2, swipeCode3EventType, P::PreviousHorizontalPreset},
        {1, swipeCode3EventType, P::NextVerticalPreset},       {3, swipeCode4EventType, P::PreviousVerticalPreset},
        {0, swipeCode1EventType, P::NextVerticalPreset},       {2, swipeCode1EventType, P::PreviousVerticalPreset},
        {1, swipeCode2EventType, P::PreviousHorizontalPreset}, {2, swipeCode4EventType, P::NextHorizontalPreset},
    };
    for (const auto &c : cases) {
        screenRotation = c.rotation;
        m_presets.m_steps.clear();
        QMouseEvent event(QEvent::Type(c.type), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(handleCustomEvent(m_app.get(), &event));
        ASSERT_EQ(m_presets.m_steps.size(), 1u) << c.rotation << " " << c.type;
        EXPECT_EQ(m_presets.m_steps[0], c.step) << c.rotation << " " << c.type;
    }
}

// A single preset that is also the start preset is no switch in its own
// orientation, but is one from the other; without presets nothing happens.
TEST_F(CustomEventsTest, ASwipeNeedsAnotherPresetToGoTo)
{
    globalConfig.StartupPreset.setValue("L1");
    m_presets.m_landscape = QStringList{"L1"};
    m_presets.m_portrait = QStringList();
    auto swipe = [this](int type) {
        QMouseEvent event(QEvent::Type(type), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        return handleCustomEvent(m_app.get(), &event);
    };
    screenRotation = 2;
    EXPECT_FALSE(swipe(swipeCode3EventType));
    EXPECT_FALSE(swipe(swipeCode1EventType));
    screenRotation = 1;
    EXPECT_TRUE(swipe(swipeCode1EventType));
    EXPECT_EQ(m_presets.m_steps, std::vector<PresetGestureServices::PresetStep>{PresetGestureServices::NextHorizontalPreset});
    m_presets.m_landscape = QStringList{"L9"};
    screenRotation = 2;
    EXPECT_TRUE(swipe(swipeCode3EventType));
    globalConfig.StartupPreset.setValue("DEFAULT");
}

// A double tap or corner press loads the previewed preset only while no
// measuring screen is up; a long press starts the USB exchange either way.
TEST_F(CustomEventsTest, DoubleTapLoadsOnlyAPreview)
{
    auto send = [this](int type) {
        QMouseEvent event(QEvent::Type(type), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        return handleCustomEvent(m_app.get(), &event);
    };
    Widget screen(0, 0, width, height, nullptr);
    instrumentRootWidget = &screen;
    EXPECT_TRUE(send(doubleTapEventType));
    EXPECT_EQ(m_presets.m_loads, 0);
    EXPECT_TRUE(send(longPressEventType));
    EXPECT_EQ(m_presets.m_usbCopies, 1);
    instrumentRootWidget = nullptr;
    EXPECT_TRUE(send(cornerPressEventType));
    EXPECT_TRUE(send(doubleTapEventType));
    EXPECT_EQ(m_presets.m_loads, 2);
    EXPECT_FALSE(send(tabletPressEventType));
    EXPECT_FALSE(send(quitEventType));
}

// The quit type ends the event loop.
TEST_F(CustomEventsTest, TheQuitEventEndsTheEventLoop)
{
    QCoreApplication::postEvent(m_app.get(), new QEvent(QEvent::Type(quitEventType)));
    bool timedOut = false;
    QTimer::singleShot(5000, m_app.get(), [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    m_app->exec();
    EXPECT_FALSE(timedOut);
}

class SlideShowLoadTest : public DeviceFolderFixture
{
};

// Only names ending in ".png" (case-sensitive), in sorted order; a picture
// that cannot be decoded stays in the list, empty.
TEST_F(SlideShowLoadTest, LoadsThePngFilesOfTheFolder)
{
    std::filesystem::create_directories(appPath("bin/diashow/sub.png"));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(appPath("bin/diashow/c.png"))));
    ASSERT_TRUE(picture.save(QString::fromStdString(appPath("bin/diashow/a.png"))));
    ASSERT_TRUE(picture.save(QString::fromStdString(appPath("bin/diashow/b.PNG"))));
    writeFile(appPath("bin/diashow/d.png"), "not a picture");
    testing::internal::CaptureStdout();
    loadSlideShowImages();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "image: diashow/a.png, width: 3 height: 2\n"
                   "image: diashow/c.png, width: 3 height: 2\n"
                   "image: diashow/d.png, width: 0 height: 0\n");
    ASSERT_EQ(slideShowImages.size(), 3u);
    EXPECT_TRUE(slideShowImages[2]->isNull());
    for (QImage *image : slideShowImages)
        delete image;
    slideShowImages.clear();
}

} // namespace
