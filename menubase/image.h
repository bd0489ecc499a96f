#ifndef MENUBASE_IMAGE_H
#define MENUBASE_IMAGE_H

#include "view/widget.h"

#include <QColor>
#include <QImage>
#include <QString>

// A picture file shown scaled to a fixed size, with an optional (dashed)
// frame. Picture files are decoded once per name and kept for the life of
// the process (getCachedImage), which the views use as well.
class Image : public Widget
{
public:
    Image(const QString &fileName, const QColor &frameColor, bool dashed, int width, int height, Widget *parent);
    void paint(QPainter *painter) override;

    // A copy of the cached picture of the file; a null picture for a file
    // that was missing or unreadable at its first request. A missing file is
    // reported at every request.
    static QImage getCachedImage(const QString &fileName);
    // A frame around the rectangle, its pen width growing with the size
    // (3 to 6 pixels); nothing for the transparent colour.
    static void drawFrame(QPainter *painter, const QColor &color, bool dashed, int x, int y, int width, int height);

    QImage m_image;
    QColor m_frameColor;
    bool m_dashedFrame;
};

#endif
