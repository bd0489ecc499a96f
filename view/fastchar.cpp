#include "view/fastchar.h"

FastChar::FastChar(int pixelSize, int advance)
    : m_advance(advance)
    , m_pixelSize(pixelSize)
{
}

void FastChar::addPixel(int x, int y)
{
    m_xs.push_back(x);
    m_ys.push_back(y);
    ++m_count;
}
