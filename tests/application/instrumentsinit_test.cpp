#include "application/commandthread.h"
#include "support/corefixture.h"

#include <QImage>
#include <QPainter>

namespace {

class InstrumentsInitTest : public CoreFixture
{
};

} // namespace

TEST_F(InstrumentsInitTest, InitBuildsTheApplicationInOrder)
{
    CoreServices &services = coreServices();
    services.loadPreset = [this] { m_log.push_back("preset"); };
    services.createWebServer = [this] {
        m_log.push_back(std::string("web server, command thread ") + (m_app->m_commandThread ? "made" : "missing"));
    };
    services.createMenuFrame = [this] {
        m_log.push_back(std::string("menu frame, back buffer ") + (m_app->m_menuImage ? "made" : "missing"));
    };
    services.initInstrumentView = [this] { m_log.push_back("measuring screen"); };
    services.deleteWebServer = [this] { m_log.push_back("web server deleted"); };
    m_app->init();
    EXPECT_EQ(m_log, (std::vector<std::string>{"preset", "web server, command thread made",
                                               "menu frame, back buffer made", "measuring screen"}));
    ASSERT_NE(m_app->m_menuImage, nullptr);
    EXPECT_EQ(m_app->m_menuImage->size(), QSize(width, height));
    EXPECT_EQ(m_app->m_menuImage->format(), QImage::Format_RGB16);
    EXPECT_NE(m_app->m_menuPainter, nullptr);
    // The destructor stops the command thread whatever standard input holds.
    m_app.reset();
    EXPECT_EQ(m_log.back(), "web server deleted");
}
