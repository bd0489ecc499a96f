#ifndef VIEW_FASTFONT_H
#define VIEW_FASTFONT_H

#include "view/bufferdims.h"
#include "view/point.h"

#include <cstdint>
#include <string>

class FastChar;
class QFont;

// Point-list bitmap font of 256 glyphs for one pixel size, drawn pixel by
// pixel in any colour. The glyphs are rendered once with Qt and cached in
// cacheFolder + "/fastfont%i.bin".
class FastFont
{
public:
    // Where the rendered glyphs are kept, each size's file replaced whole.
    static constexpr const char *cacheFolder = "../fonts/fastfont";
    enum Align { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit FastFont(int pixelSize);
    ~FastFont();
    FastFont(const FastFont &) = delete;
    FastFont &operator=(const FastFont &) = delete;

    int getCharWidth(int code) const;
    int getTextWidth(const char *text) const;
    void drawText(int x, int y, uint16_t color, const char *text,
                  uint16_t *buffer, BufferDims dims) const;
    void drawChar(int x, int y, uint16_t color, int code,
                  uint16_t *buffer, BufferDims dims) const;
    void drawTextInBox(int x, int y, int width, int height, uint16_t color, const char *text,
                       int align, uint16_t *buffer, BufferDims dims) const;
    void drawMultiLineText(int x, int y, int width, int height, uint16_t color, const char *text,
                           int align, uint16_t *buffer, BufferDims dims) const;
    // Every glyph as a 1-bit picture of size x size into the caller's buffer
    // (size x size / 8 bytes per glyph).
    void makeBitmaps(uint8_t *buffer, int size);

    int pixelSize() const { return m_pixelSize; }
    const FastChar *glyph(int code) const { return m_glyphs[code & 255]; }

    // The cache file of a pixel size, relative to the working directory.
    static std::string cachePath(int pixelSize);
    // The one font family every text of the program is rendered with, so
    // glyphs are the same on every machine.
    static QFont renderFont(int pixelSize);

private:
    bool load();
    void build();
    void save() const;
    void drawGlyph(int x, int y, uint16_t color, const FastChar *glyph,
                   uint16_t *buffer, BufferDims dims) const;
    // A glyph at a device origin, with the device steps of one logical
    // pixel right and down, which a text works out once for all its glyphs.
    void drawGlyphAt(Point origin, Point right, Point down, uint16_t color, const FastChar *glyph,
                     uint16_t *buffer, BufferDims dims) const;
    void drawRun(int x, int y, uint16_t color, const char *text, int length,
                 uint16_t *buffer, BufferDims dims) const;

    FastChar *m_glyphs[256] = {};
    int m_bitmapSize = 0;
    int m_pixelSize;
};

// The four fonts of the program's run, created by start-up after the
// application object, in size order also in fastFonts.
extern FastFont *fastFont10;
extern FastFont *fastFont14;
extern FastFont *fastFont18;
extern FastFont *fastFont48;
extern FastFont *fastFonts[4];

#endif
