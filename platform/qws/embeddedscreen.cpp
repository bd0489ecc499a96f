#include "platform/qws/embeddedscreen.h"

namespace {

EmbeddedScreen *installedScreen = nullptr;

} // namespace

EmbeddedScreen::EmbeddedScreen(int displayId)
    : m_displayId(displayId)
{
}

EmbeddedScreen::~EmbeddedScreen()
{
    if (installedScreen == this)
        installedScreen = nullptr;
}

// Qt 4 drew window contents through these; the base class has no
// framebuffer of its own, so there is nothing to draw into.
void EmbeddedScreen::blit(const QImage &, const QPoint &, const QRegion &)
{
}

void EmbeddedScreen::solidFill(const QColor &, const QRegion &)
{
}

void setPredefinedScreen(EmbeddedScreen *screen)
{
    installedScreen = screen;
}

EmbeddedScreen *predefinedScreen()
{
    return installedScreen;
}
