#ifndef VIEW_IMAGESPRITE_H
#define VIEW_IMAGESPRITE_H

#include <cstdint>

class QImage;
class QPainter;

// A picture painted once with QPainter and kept as an ARGB32 image, converted
// into the page being drawn at every draw (alpha ignored).
class ImageSprite
{
public:
    ImageSprite(int width, int height, uint16_t background);
    ~ImageSprite();
    ImageSprite(const ImageSprite &) = delete;
    ImageSprite &operator=(const ImageSprite &) = delete;

    QPainter *getPainter();
    void finishPainting();

    void draw(int x, int y);
    void drawCentered(int x, int y);

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    uint16_t m_background;
    QImage *m_image = nullptr;
    QPainter *m_painter = nullptr;
};

#endif
