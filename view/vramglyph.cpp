/*
 * Builds a glyph whose character is kept as a terminated one-character string.
 */
#include "view/vramglyph.h"

VramGlyph::VramGlyph(char character, int pixelSize)
    : m_pixelSize(pixelSize)
    , m_character{character, '\0'}
{
}
