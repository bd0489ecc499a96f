#ifndef TESTS_APPLICATION_FRAMELOOPPICTURESFIXTURE_H
#define TESTS_APPLICATION_FRAMELOOPPICTURESFIXTURE_H

#include "support/connectedscreenfixture.h"
#include "support/deletemenuframe.h"
#include "support/testapplication.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/toolkitmenuservices.h"
#include "view/linuxfbdev.h"

#include <memory>
#include <string>

// Pictures the real frame loop paints into the simulated /dev/fb0: the
// screen connected as the application's display, then, once the test's unit
// stands, a fresh application object with the menu's back buffer (and the
// menu frame, where the test asks for it), compared with the reference
// pictures of the application's tests.
class FrameLoopPicturesFixture : public ConnectedScreenFixture
{
protected:
    void SetUp() override
    {
        ConnectedScreenFixture::SetUp();
        connectScreen("fb.rate=2000\n");
    }

    void TearDown() override
    {
        stopApplication();
        ConnectedScreenFixture::TearDown();
    }

    void startApplication()
    {
        m_app = makeTestApplication();
        m_app->menuCopy().createBackBuffer(appWidth, appHeight);
    }
    void startApplicationWithMenuFrame()
    {
        startApplication();
        m_services.createMenuFrame();
    }
    // The menu frame and the application gone, the frame loop left with
    // nothing to paint (again: nothing).
    void stopApplication()
    {
        deleteMenuFrame();
        menuRootWidget = nullptr;
        instrumentRootWidget = nullptr;
        m_app.reset();
    }

    static std::string reference(const std::string &name)
    {
        return std::string(TEST_SOURCE_DIR) + "/tests/application/reference/" + name + ".png";
    }

    std::unique_ptr<Instruments> m_app;
    ToolkitMenuServices m_services;
};

#endif
