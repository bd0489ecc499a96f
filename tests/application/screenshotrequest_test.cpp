#include "support/anonymousboardhost.h"
#include "support/tempboard.h"

#include "application/screenshotrequest.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <thread>

namespace {

class ScreenshotRequestTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalConfigHost::install(&m_host); }
    void TearDown() override
    {
        deleteScreenshotRequest();
        GlobalConfigHost::install(nullptr);
    }

    TempBoard m_board;
    AnonymousBoardHost m_host;
};

TEST_F(ScreenshotRequestTest, OnlyAPendingRequestIsCarriedOutAndThenDropped)
{
    QImage screen(8, 4, QImage::Format_RGB32);
    screen.fill(Qt::red);
    const QString file = QString::fromStdString(m_board.path("shot.png"));

    createScreenshotRequest(false, true);
    EXPECT_FALSE(processScreenshotRequest(screenshotRequest, &screen, file));
    EXPECT_NE(screenshotRequest, nullptr);
    EXPECT_FALSE(QFileInfo::exists(file));

    ASSERT_TRUE(markScreenshotRequestPending());
    EXPECT_TRUE(processScreenshotRequest(screenshotRequest, &screen, file));
    EXPECT_EQ(screenshotRequest, nullptr);
    EXPECT_EQ(QImage(file).size(), QSize(8, 4));
    EXPECT_FALSE(markScreenshotRequestPending());

    // Per view without a measuring screen: nothing saved.
    createScreenshotRequest(true, false);
    markScreenshotRequestPending();
    EXPECT_FALSE(processScreenshotRequest(screenshotRequest, &screen));
    EXPECT_EQ(screenshotRequest, nullptr);
}

TEST_F(ScreenshotRequestTest, PictureNameFollowsThePresetAndRenamingWithoutPictureFails)
{
    EXPECT_TRUE(getScreenshotFileName().endsWith(".XML.png"));
    EXPECT_TRUE(QFileInfo(getScreenshotFileName()).isAbsolute());
    EXPECT_EQ(renameScreenshotFile("P-02"), QString());
}

// Requests made on one thread and carried out on another never meet a freed
// request (the sanitizers watch).
TEST_F(ScreenshotRequestTest, RequestsAcrossThreadsAreSafe)
{
    QImage screen(2, 2, QImage::Format_RGB32);
    const QString file = QString::fromStdString(m_board.path("race.png"));
    std::thread maker([] {
        for (int i = 0; i < 2000; ++i) {
            createScreenshotRequest(false, false);
            markScreenshotRequestPending();
        }
    });
    int carriedOut = 0;
    for (int i = 0; i < 2000; ++i) {
        QMutexLocker locker(&screenshotMutex);
        ScreenshotRequest *request = screenshotRequest;
        locker.unlock();
        carriedOut += processScreenshotRequest(request, &screen, file) ? 1 : 0;
    }
    maker.join();
    // The maker's last request is still pending: it is carried out now, if
    // the loop above had not taken it already, and the picture is written.
    QMutexLocker locker(&screenshotMutex);
    ScreenshotRequest *last = screenshotRequest;
    locker.unlock();
    carriedOut += processScreenshotRequest(last, &screen, file) ? 1 : 0;
    EXPECT_GE(carriedOut, 1);
    EXPECT_EQ(QImage(file).size(), QSize(2, 2));
}

} // namespace
