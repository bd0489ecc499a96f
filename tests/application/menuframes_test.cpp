#include "support/connectedscreenfixture.h"
#include "support/testapplication.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "view/linuxfbdev.h"
#include "view/widget.h"

#include <QImage>
#include <QPainter>

namespace {

class WhitePanel : public Widget
{
public:
    using Widget::Widget;
    void paint(QPainter *painter) override
    {
        painter->fillRect(getScreenX0(), getScreenY0(), m_width, m_height, Qt::white);
    }
};

// Frames of the real frame loop on the simulated /dev/fb0, through the
// display services start-up connects.
class MenuFramesTest : public ConnectedScreenFixture
{
protected:
    void SetUp() override
    {
        ConnectedScreenFixture::SetUp();
        // A fast blank clock keeps the waits of the menu copy short.
        connectScreen("fb.rate=2000\n");
        m_app = makeTestApplication();
    }

    void TearDown() override
    {
        menuRootWidget = nullptr;
        m_app.reset();
        ConnectedScreenFixture::TearDown();
    }

    std::unique_ptr<Instruments> m_app;
};

} // namespace

TEST_F(MenuFramesTest, AMenuChangeReachesAllThreePagesTurnedForTheLandscapePanel)
{
    m_app->menuCopy().createBackBuffer(appWidth, appHeight);
    auto *frame = new Widget(0, 0, appWidth, appHeight, nullptr);
    auto *panel = new WhitePanel(10, 20, 30, 40, frame);
    menuRootWidget = frame;
    m_app->showNewMenu(true);
    panel->repaint();
    const uint64_t blanksBefore = framebuffer()->vsyncCount();
    painterFunction();
    EXPECT_GE(framebuffer()->vsyncCount() - blanksBefore, 3u) << "one blank per page";
    // Rotation 2: canvas (x, y) is device (479 - x, 271 - y).
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(filePixel(page, 479 - 10, 271 - 20), 0xFFFF) << "page " << page;
        EXPECT_EQ(filePixel(page, 479 - 39, 271 - 59), 0xFFFF) << "page " << page;
        EXPECT_EQ(filePixel(page, 479 - 45, 271 - 20), 0) << "outside the panel, page " << page;
    }
    delete frame;
}
