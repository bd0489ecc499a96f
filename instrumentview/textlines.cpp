/*
 * Helpers for status pages, which first compose their text into positioned lines and then draw
 * them with a glyph font sized from the view.
 */
#include "instrumentview/textlines.h"

#include "config/configmanager.h"
#include "instrumentview/colorroles.h"
#include "utility/mathutils.h"
#include "view/vramglyphfont.h"

#include <cmath>

namespace {

// Every character the status pages write: their own texts ("Don't care",
// "A (left)") as well as numbers and names.
const char statusCharset[] =
    "+-/.,:%'()0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";

} // namespace

void drawTextLines(const VramGlyphFont *font, const TextLines &lines)
{
    if (!font)
        return;
    for (const TextLine &line : lines)
        font->drawText(line.x, line.y, line.text.constData());
}

std::vector<QByteArray> textsOf(const TextLines &lines)
{
    std::vector<QByteArray> texts;
    for (const TextLine &line : lines)
        texts.push_back(line.text);
    return texts;
}

int statusFontPixelSize(int width, int height, int referenceWidth, int referenceHeight,
                        double factor)
{
    int w = referenceWidth;
    int h = referenceHeight;
    // After the fit, w is the width of the reference-shaped box in the view: reference 300 x 100
    // with factor 20 in a 150 x 50 view gives floor(150 * 20 / 300) = 10, and any smaller result
    // is raised to 10.
    fitAspectRatio(width, height, w, h);
    const int size = int(std::floor(w * factor / referenceWidth));
    return size < 10 ? 10 : size;
}

VramGlyphFont *createStatusFont(int pixelSize)
{
    // Glyphs are built only for statusCharset, in the text colour on the background colour.
    return createVramGlyphFont(ConfigManager::getQColorSchemeColor(textRole),
                               ConfigManager::getQColorSchemeColor(backgroundRole), pixelSize,
                               statusCharset);
}
