/*
 * Shows the date above the time in a glyph font the view builds once and deletes in its
 * destructor. Each string is centred horizontally and the pair is centred vertically. Every
 * dynamic pass clears the background and redraws both strings as the global configuration formats
 * them.
 */
#include "instrumentview/clockview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrument/clockinstrument.h"
#include "instrumentview/colorroles.h"
#include "utility/mathutils.h"
#include "view/vramglyphfont.h"

namespace {

const char clockCharset[] = "/.:-0123456789 ";

int pixelSizeFor(int width, int height)
{
    int w = 95;
    int h = 30;
    // The pixel size is w after fitAspectRatio, scaled by 15/95, so a w of 190 gives 30.
    fitAspectRatio(width, height, w, h);
    return w * 15 / 95;
}

} // namespace

ClockView::ClockView(int x, int y, int width, int height, ClockInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_font(createVramGlyphFont(ConfigManager::getQColorSchemeColor(textRole),
                                 ConfigManager::getQColorSchemeColor(backgroundRole),
                                 pixelSizeFor(width, height), clockCharset))
{
}

ClockView::~ClockView()
{
    delete m_font;
}

int ClockView::fontPixelSize() const
{
    return m_font->pixelSize();
}

int ClockView::centredX(const char *text) const
{
    return getScreenX0() + (m_width - m_font->getTextWidth(text)) / 2;
}

void ClockView::paintDynamic()
{
    clearBackground();
    const int h = m_font->pixelSize();
    // The two lines take 2h rows, so a height of 100 with h of 20 puts the date 30 rows down.
    const int top = getScreenY0() + (m_height - 2 * h) / 2;
    const QByteArray date = globalConfig.getDateString().toLatin1();
    const QByteArray time = globalConfig.getTimeString().toLatin1();
    m_font->drawText(centredX(date.constData()), top, date.constData());
    m_font->drawText(centredX(time.constData()), top + h, time.constData());
}
