/*
 * Draws an info box: the constructor renders the maker's logo once into an off-screen sprite,
 * fitted between two side margins above a 15-pixel strip. Each update pass draws the base frame,
 * then that sprite and the loaded preset's name centred in the strip. The view owns the sprite and
 * deletes it with itself. The framebuffer pass draws nothing.
 */
#include "instrumentview/infoview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrument/infoinstrument.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/statuspagesources.h"
#include "menubase/image.h"
#include "utility/mathutils.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/vramsprite.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Height kept under the logo for the preset name; the logo keeps at least one pixel of height even
// in a view shorter than this strip.
const int nameStrip = 15;

} // namespace

InfoView::InfoView(int x, int y, int width, int height, InfoInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_logoHeight(std::max(height - nameStrip, 1)),
      m_margin(width < 100 ? 12 : 25)
{
    const int w = std::max(width - 2 * m_margin, 1);
    m_logo = new VramSprite(w, m_logoHeight, ConfigManager::getSM502SchemeColor(backgroundRole));
    QPainter *painter = m_logo->getPainter();
    painter->fillRect(0, 0, w, m_logoHeight, ConfigManager::getQColorSchemeColor(backgroundRole));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QImage logo = Image::getCachedImage(logoFileName());
    if (!logo.isNull()) {
        int scaledWidth = logo.width();
        int scaledHeight = logo.height();
        // The image's own size goes in by reference and comes back fitted to the logo area; the
        // smoothly scaled copy is then centred in that area.
        fitAspectRatio(w, m_logoHeight, scaledWidth, scaledHeight);
        const QImage scaled = logo.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
        painter->drawImage((w - scaledWidth) / 2, (m_logoHeight - scaledHeight) / 2, scaled);
    }
    m_logo->finishPainting();
}

InfoView::~InfoView()
{
    delete m_logo;
}

QString InfoView::logoFileName()
{
    // Only the OEM name "qy" selects the partner logo; any other name gives the maker's file.
    return globalConfig.getOemName() == QLatin1String("qy") ? QStringLiteral("../icons/qy-logo.png")
                                                            : QStringLiteral("../icons/zav-logo.png");
}

void InfoView::paintUpdate()
{
    InstrumentView::paintUpdate();
    m_logo->draw(getScreenX0() + m_margin, getScreenY0());
    const StatusPageSources *sources = StatusPageSources::instance();
    // Without a status-page source the name is empty. It is converted to Latin-1 because the fast
    // font draws a char string.
    const QByteArray name = sources ? sources->loadedPresetName().toLatin1() : QByteArray();
    if (fastFont10 && drawBuffer)
        fastFont10->drawMultiLineText(getScreenX0(), getScreenY0() + m_logoHeight, m_width,
                                      m_height - m_logoHeight,
                                      ConfigManager::getSM502SchemeColor(textRole),
                                      name.constData(), FastFont::AlignCenter, drawBuffer,
                                      framebufferDims);
}

void InfoView::paintUpdateFramebuffer() {}

bool InfoView::isFocusable()
{
    return false;
}

bool InfoView::isTooSmall()
{
    return false;
}
