/*
 * Checks that the application's init brings up its subsystems in a fixed order, each in a state
 * the earlier steps must already have set up. Each service is swapped for a local object that
 * appends a line to the fixture's m_log. The test then compares the whole log, including what each
 * step found on m_app: whether the command thread exists when the web server is made, and whether
 * the menu back buffer exists when the menu frame is made. Destroying the application has to log
 * the web server's deletion last.
 */
#include "application/commandthread.h"
#include "support/corefixture.h"

#include <QImage>
#include <QPainter>

namespace {

// Makes CoreFixture's m_app and m_log public so that the local service structs below, which hold
// only a reference to the test, can read and append to them.
class InstrumentsInitTest : public CoreFixture
{
public:
    using CoreFixture::m_app;
    using CoreFixture::m_log;
};

} // namespace

TEST_F(InstrumentsInitTest, InitBuildsTheApplicationInOrder)
{
    // Each subsystem logs its part and what of the application it found.
    struct Preset : InstrumentServices
    {
        explicit Preset(InstrumentsInitTest &test) : m_test(test) {}
        void loadPreset() override { m_test.m_log.push_back("preset"); }
        InstrumentsInitTest &m_test;
    } preset(*this);
    struct WebServer : WebServerServices
    {
        explicit WebServer(InstrumentsInitTest &test) : m_test(test) {}
        void createWebServer() override
        {
            // Records whether m_commandThread is already set when the web server is created, so
            // the expected "made" proves init makes the command thread first.
            m_test.m_log.push_back(std::string("web server, command thread ") +
                                   (m_test.m_app->m_commandThread ? "made" : "missing"));
        }
        void deleteWebServer() override { m_test.m_log.push_back("web server deleted"); }
        InstrumentsInitTest &m_test;
    } webServer(*this);
    struct Menu : MenuServices
    {
        explicit Menu(InstrumentsInitTest &test) : m_test(test) {}
        void createMenuFrame() override
        {
            // Likewise proves the menu copy's image exists before the menu frame is built.
            m_test.m_log.push_back(std::string("menu frame, back buffer ") +
                                   (m_test.m_app->menuCopy().image() ? "made" : "missing"));
        }
        InstrumentsInitTest &m_test;
    } menu(*this);
    struct Screen : MeasuringScreenServices
    {
        explicit Screen(InstrumentsInitTest &test) : m_test(test) {}
        void initInstrumentView(bool) override { m_test.m_log.push_back("measuring screen"); }
        InstrumentsInitTest &m_test;
    } screen(*this);
    // Installed before init so init's calls reach these objects, which live on this stack frame
    // until the test ends.
    InstrumentServices::install(&preset);
    WebServerServices::install(&webServer);
    MenuServices::install(&menu);
    MeasuringScreenServices::install(&screen);
    m_app->init();
    EXPECT_EQ(m_log, (std::vector<std::string>{"preset", "web server, command thread made",
                                               "menu frame, back buffer made", "measuring screen"}));
    ASSERT_NE(m_app->menuCopy().image(), nullptr);
    // The back buffer matches the fixture's width and height, in 16-bit RGB.
    EXPECT_EQ(m_app->menuCopy().image()->size(), QSize(width, height));
    EXPECT_EQ(m_app->menuCopy().image()->format(), QImage::Format_RGB16);
    EXPECT_NE(m_app->menuCopy().painter(), nullptr);
    // The destructor stops the command thread whatever standard input holds.
    m_app.reset();
    // m_app.reset() runs the destructor, whose deleteWebServer call must come after every init
    // entry.
    EXPECT_EQ(m_log.back(), "web server deleted");
}
