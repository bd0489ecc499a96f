#ifndef INSTRUMENTVIEW_TEXTLINES_H
#define INSTRUMENTVIEW_TEXTLINES_H

#include <QByteArray>

#include <vector>

class VramGlyphFont;

// One text of a text page at its screen position. The status pages first
// compose their lines, then draw them, so a test can read what a page shows.
struct TextLine
{
    int x;
    int y;
    QByteArray text;
};

using TextLines = std::vector<TextLine>;

// Draws each line with the font; nothing without a font.
void drawTextLines(const VramGlyphFont *font, const TextLines &lines);
// The texts alone, in order.
std::vector<QByteArray> textsOf(const TextLines &lines);
// The pixel size of a status page's glyph font: the largest box of the
// reference aspect ratio that fits the view, scaled by factor over the
// reference width, at least 10 pixels.
int statusFontPixelSize(int width, int height, int referenceWidth, int referenceHeight,
                        double factor);
// The status pages' glyph font (scheme colour 21 on 1) of that pixel size.
VramGlyphFont *createStatusFont(int pixelSize);

#endif // INSTRUMENTVIEW_TEXTLINES_H
