#ifndef VIEW_VRAMGLYPHFONT_H
#define VIEW_VRAMGLYPHFONT_H

#include "view/bufferdims.h"

#include <cstdint>
#include <string>

class QColor;
class VramGlyph;

// Anti-aliased (or gradient-filled) glyph pictures for the characters of one
// character set in fixed colours, kept in off-screen VRAM and drawn by
// colour-keyed copies. The VRAM lives until the next allocator reset.
class VramGlyphFont
{
public:
    VramGlyphFont(const char *charset, int pixelSize);
    ~VramGlyphFont();
    VramGlyphFont(const VramGlyphFont &) = delete;
    VramGlyphFont &operator=(const VramGlyphFont &) = delete;

    int getTextWidth(const char *text) const;
    // The height of the tallest glyph: a line of text takes that many rows
    // below the y it is drawn at.
    int lineHeight() const;
    void drawText(int x, int y, const char *text) const;
    void drawTextToBuffer(uint16_t *buffer, BufferDims dims, int x, int y, const char *text) const;

    // Renders every glyph again in these colours, into the video memory it
    // already has.
    void createGlyphs(const QColor &text, const QColor &background) { render(text, background); }

    int pixelSize() const { return m_pixelSize; }
    const std::string &charset() const { return m_charset; }
    VramGlyph *glyph(int code) const { return m_glyphs[code & 255]; }

private:
    friend VramGlyphFont *createVramGlyphFont(const QColor &, const QColor &, int, const char *);
    void render(const QColor &text, const QColor &background);

    VramGlyph *m_glyphs[256] = {};
    int m_pixelSize;
    std::string m_charset;
};

// A new font with all its glyphs rendered; the caller owns it.
VramGlyphFont *createVramGlyphFont(const QColor &text, const QColor &background, int pixelSize,
                                   const char *charset);

#endif
