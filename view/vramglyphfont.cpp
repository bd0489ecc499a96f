/*
 * Keeps one pre-rendered picture per distinct byte of a character set in off-screen VRAM and draws
 * strings with colour-keyed copies. The constructor only creates the glyph objects. render paints
 * each character with QPainter into one shared ARGB image, 2×pixelSize square, and measures it. On
 * the first render it takes a VRAM block for each glyph from vramAllocator and converts the
 * picture into RGB565 there, turned by screenRotation. The background colour becomes every glyph's
 * key, so drawing copies only the text pixels and places glyphs left to right by their widths.
 */
#include "view/vramglyphfont.h"

#include "view/fastfont.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramglyph.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

} // namespace

VramGlyphFont::VramGlyphFont(const char *charset, int pixelSize)
    : m_pixelSize(pixelSize)
    , m_charset(charset ? charset : "")
{
    // The byte is read as unsigned so codes 128–255 index the table rather than going negative; a
    // character repeated in the charset gets a single glyph.
    for (unsigned char c : m_charset) {
        if (!m_glyphs[c])
            m_glyphs[c] = new VramGlyph(char(c), pixelSize);
    }
}

VramGlyphFont::~VramGlyphFont()
{
    // Only the glyph objects are deleted here; their VRAM blocks are left with the allocator.
    // Empty slots are null, and deleting them does nothing.
    for (VramGlyph *&glyph : m_glyphs) {
        delete glyph;
        glyph = nullptr;
    }
}

VramGlyphFont *createVramGlyphFont(const QColor &text, const QColor &background, int pixelSize,
                                   const char *charset)
{
    // The font is constructed first and rendered at once, so every glyph that got VRAM can be
    // drawn as soon as the caller receives it.
    VramGlyphFont *font = new VramGlyphFont(charset, pixelSize);
    font->render(text, background);
    return font;
}

void VramGlyphFont::render(const QColor &text, const QColor &background)
{
    const int s = m_pixelSize;
    // With a non-positive size no glyph gets a width or VRAM, so drawing skips every character.
    if (s <= 0)
        return;
    const int box = 2 * s;
    // The image is never cleared as a whole; each glyph fills the area it uses before drawing into
    // it.
    QImage image(box, box, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Above 20 pixels the pen is a slightly slanted gradient over one glyph height, from lighter
    // through the text colour to darker. Smaller sizes use a plain antialiased pen.
    if (s > 20) {
        QLinearGradient gradient(0, 0, -0.2 * s, s);
        gradient.setColorAt(0.2, text.lighter(150));
        gradient.setColorAt(0.7, text);
        gradient.setColorAt(1.0, text.darker(160));
        painter.setPen(QPen(QBrush(gradient), 1));
    } else {
        painter.setPen(QPen(text, 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    painter.setFont(FastFont::renderFont(s));
    // Pixels of this RGB565 value are skipped when a glyph is drawn, so the filled background
    // comes out transparent.
    const uint16_t key = toRgb565(background);
    for (unsigned char c : m_charset) {
        VramGlyph *glyph = m_glyphs[c];
        const QString character(QChar::fromLatin1(char(c)));
        glyph->m_key = key;
        // The large measuring box keeps the character from being limited before it is measured;
        // the result is then cut to the image.
        const QRectF bounds = painter.boundingRect(QRectF(0, 0, 1000, 1000), 0, character);
        // The glyph picture is cut to the rendering image, so the conversion
        // never reads past it.
        glyph->m_width = std::min(int(bounds.width()), box);
        // The height is at least s and at most 2s: for s=16, a measured height of 12 gives 16, 19
        // gives 19, and 40 gives 32.
        glyph->m_height = std::min(std::max(int(bounds.height()), s), box);
        // VRAM and dims are set only on the first render. A later createGlyphs reuses the same
        // block and the same orientation.
        if (!glyph->m_vram) {
            // In portrait rotation the buffer is stored transposed: a 10×20 glyph becomes a 20×10
            // buffer.
            glyph->m_dims = isPortraitRotation(screenRotation)
                                ? BufferDims{glyph->m_height, glyph->m_width}
                                : BufferDims{glyph->m_width, glyph->m_height};
            // A zero-width glyph, or one whose allocation fails, stays without VRAM and is
            // skipped; the next render tries to allocate again.
            if (glyph->m_width > 0)
                glyph->m_vram = vramAllocator.allocate(glyph->m_width * glyph->m_height);
            if (!glyph->m_vram)
                continue;
        }
        // The background fill makes every pixel around the character equal to the key.
        painter.fillRect(0, 0, glyph->m_width, glyph->m_height, background);
        // The text is drawn on the baseline s-1 from the top of the image.
        painter.drawText(0, s - 1, character);
        // The image stride is given in pixels, bytesPerLine/4, because each ARGB32 pixel takes
        // four bytes.
        copyArgbToRgb565Rotated(glyph->m_vram, glyph->m_dims, 0, 0, glyph->m_width,
                                glyph->m_height,
                                reinterpret_cast<const uint32_t *>(image.constBits()),
                                image.bytesPerLine() / 4, 0, 0);
    }
}

int VramGlyphFont::getTextWidth(const char *text) const
{
    // Null text measures 0, the same as empty text.
    if (!text)
        return 0;
    int width = 0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; ++c) {
        // A byte outside the charset adds nothing, just as drawing skips it.
        if (m_glyphs[*c])
            width += m_glyphs[*c]->m_width;
    }
    return width;
}

int VramGlyphFont::lineHeight() const
{
    // With no glyphs the height is 0.
    int height = 0;
    for (const VramGlyph *glyph : m_glyphs) {
        if (glyph)
            height = std::max(height, glyph->m_height);
    }
    return height;
}

void VramGlyphFont::drawText(int x, int y, const char *text) const
{
    // Draws into the global draw buffer with the framebuffer's dims.
    drawTextToBuffer(drawBuffer, framebufferDims, x, y, text);
}

void VramGlyphFont::drawTextToBuffer(uint16_t *buffer, BufferDims dims, int x, int y,
                                     const char *text) const
{
    if (!text)
        return;
    // The start point is moved into the app area rather than dropped: x=-5 starts the text at 0.
    x = std::clamp(x, 0, appWidth - 1);
    y = std::clamp(y, 0, appHeight - 1);
    // One target for the whole line: its clip and rotation are the same for
    // every glyph, and short glyph rows make per-glyph set-up count.
    const Surface target = bufferSurface(buffer, dims, true);
    // Each glyph is placed at the current x, and x then advances by that glyph's width.
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; ++c) {
        const VramGlyph *glyph = m_glyphs[*c];
        // A glyph that is missing or has no VRAM is skipped without advancing x.
        if (!glyph || !glyph->m_vram)
            continue;
        copyOffscreenKeyedRotated(target, {x, y, glyph->m_width, glyph->m_height},
                                  Surface(glyph->m_vram, glyph->m_dims, 0), Rgb565(glyph->m_key));
        x += glyph->m_width;
    }
}
