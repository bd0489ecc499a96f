// The menu toolkit as the application core's menu services.
#include "tests/menubase/framefixture.h"

#include "application/toolkitmenuservices.h"

namespace {

// Closing through the services (a double tap on a preset preview does it)
// is the frame's own closing: posted, and in the next frame the measuring
// screen is built again.
TEST_F(FrameFixture, ClosingThroughTheServicesRebuildsTheMeasuringScreenInTheNextFrame)
{
    ToolkitMenuServices services;
    MenuServices::install(&services);
    m_log.clear();
    MenuServices::instance()->closeMenu();
    EXPECT_TRUE(m_log.empty());
    runFrames(1);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "init view screen reload"), m_log.end());
    MenuServices::install(nullptr);
}

} // namespace
