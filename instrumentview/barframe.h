#ifndef INSTRUMENTVIEW_BARFRAME_H
#define INSTRUMENTVIEW_BARFRAME_H

#include <QPainterPath>

#include <cstdint>

class FastFont;
class QColor;
class QPainter;
class QString;
class VramSprite;

// The outline of a rounded bar frame (corner radius r, right and bottom
// edges at x + w - 1 and y + h - 1) with small V notches pointing inwards:
// top and bottom notches measured from the right end, side notches from the
// top; 0 means no notch. Notches too near a corner, and a second notch
// within 8 pixels of the first on its edge, are left out.
QPainterPath createBarFramePathPath(int x, int y, int w, int h, int r, int top1, int top2,
                                    int bottom, int left1, int left2, int right);

// An over lamp of w x h pixels in `color` with a lighter or darker centre
// and the label written on it (stacked a character a line when the lamp is
// not wider than high), in video memory `vram` or new video memory.
VramSprite *createOverIndicator(const QColor &color, int w, int h, bool lighter,
                                const FastFont *font, const QString &label, uint16_t *vram);

// The tab that marks an instrument group, at the painter's origin.
void paintGroupMarker(QPainter *painter, const QColor &color);

#endif
