#ifndef TESTS_APPLICATION_INSTRUMENTVIEW_LARGEFONT_H
#define TESTS_APPLICATION_INSTRUMENTVIEW_LARGEFONT_H

#include "view/fastfont.h"

// The 48-pixel font while it lives, for views that draw with it; the other
// views' pictures are made without it, so it is gone again afterwards. Made
// once the GUI application exists (in SetUp, not in a fixture's
// constructor).
class LargeFont
{
public:
    LargeFont()
    {
        if (!fastFont48)
            fastFont48 = m_font = new FastFont(48);
    }
    ~LargeFont()
    {
        if (m_font) {
            fastFont48 = nullptr;
            delete m_font;
        }
    }
    LargeFont(const LargeFont &) = delete;
    LargeFont &operator=(const LargeFont &) = delete;

private:
    FastFont *m_font = nullptr;
};

#endif // TESTS_APPLICATION_INSTRUMENTVIEW_LARGEFONT_H
