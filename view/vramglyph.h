#ifndef VIEW_VRAMGLYPH_H
#define VIEW_VRAMGLYPH_H

#include "view/bufferdims.h"

#include <cstdint>

// One pre-rendered character of a VramGlyphFont in off-screen VRAM.
class VramGlyph
{
public:
    VramGlyph(char character, int pixelSize);

    uint16_t m_key = 0;
    uint16_t *m_vram = nullptr;
    BufferDims m_dims;
    int m_width = 0;
    int m_height = 0;
    int m_pixelSize;
    char m_character[2];
};

#endif
