/*
 * Draws rounded frames with V-shaped notches, and builds sprites and markers from them.
 * createBarFramePathPath outlines a rectangle clockwise from the left edge with cubic corners of
 * radius r. It cuts notches into it, the top and bottom ones measured from the right end and the
 * side ones from the top, where 0 means no notch. createOverIndicator fills that outline with a
 * radial gradient on a sprite, then writes a label across it or downwards, one character per line.
 * paintGroupMarker draws its own fixed 16-pixel rounded shape.
 */
#include "instrumentview/barframe.h"

#include "config/configmanager.h"
#include "instrumentview/colorroles.h"
#include "view/fastfont.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdlib>

namespace {

const int notchSize = 3;
const int minimumNotchDistance = 9;
const int overIndicatorRadius = 5;
const int groupMarkerSize = 16;
const int keyRole = 1;

int notchWithin(int notch, int r, int length)
{
    // A notch closer than r to either end becomes 0 and is dropped so it never cuts a corner. With
    // r = 5 and length 40, 3 is dropped and 20 is kept.
    return notch >= r && notch <= length - r ? notch : 0;
}

int notchApart(int second, int first)
{
    // A second notch within 9 pixels of a present first one is dropped: 25 beside 20 becomes 0.
    return first != 0 && std::abs(second - first) < minimumNotchDistance ? 0 : second;
}

void cornerTo(QPainterPath &path, qreal cx, qreal cy, qreal ex, qreal ey)
{
    // Both control points on the corner point round the corner without passing it.
    path.cubicTo(cx, cy, cx, cy, ex, ey);
}

} // namespace

QPainterPath createBarFramePathPath(int x, int y, int w, int h, int r, int top1, int top2,
                                    int bottom, int left1, int left2, int right)
{
    top1 = notchWithin(top1, r, w);
    bottom = notchWithin(bottom, r, w);
    left1 = notchWithin(left1, r, h);
    right = notchWithin(right, r, h);
    top2 = notchApart(top2, top1);
    left2 = notchApart(left2, left1);
    // Both edges are walked towards smaller distances: the top edge to the
    // right (from its right end), the left edge upwards (from the top).
    if (top2 > top1)
        std::swap(top1, top2);
    if (left2 > left1)
        std::swap(left1, left2);

    // Inclusive last pixel column and row.
    const int xr = x + w - 1;
    const int yb = y + h - 1;
    QPainterPath path;
    path.moveTo(x, y + r);
    cornerTo(path, x, y, x + r, y);
    for (int n : {top1, top2}) {
        if (n == 0)
            continue;
        // Each notch dips notchSize inwards and spans notchSize on either side of its distance.
        path.lineTo(xr - n - notchSize, y);
        path.lineTo(xr - n, y + notchSize);
        path.lineTo(xr - n + notchSize, y);
    }
    path.lineTo(xr - r, y);
    cornerTo(path, xr, y, xr, y + r);
    if (right != 0) {
        path.lineTo(xr, y + right - notchSize);
        path.lineTo(xr - notchSize, y + right);
        path.lineTo(xr, y + right + notchSize);
    }
    path.lineTo(xr, yb - r);
    cornerTo(path, xr, yb, xr - r, yb);
    if (bottom != 0) {
        path.lineTo(xr - bottom + notchSize, yb);
        path.lineTo(xr - bottom, yb - notchSize);
        path.lineTo(xr - bottom - notchSize, yb);
    }
    path.lineTo(x + r, yb);
    cornerTo(path, x, yb, x, yb - r);
    for (int n : {left1, left2}) {
        if (n == 0)
            continue;
        path.lineTo(x, y + n + notchSize);
        path.lineTo(x + notchSize, y + n);
        path.lineTo(x, y + n - notchSize);
    }
    path.closeSubpath();
    return path;
}

VramSprite *createOverIndicator(const QColor &color, int w, int h, bool lighter,
                                const FastFont *font, const QString &label, uint16_t *vram)
{
    const uint16_t key = ConfigManager::getSM502SchemeColor(keyRole);
    auto *sprite = new VramSprite(w, h, key, vram);
    QPainter *painter = sprite->getPainter();
    if (painter) {
        // The background takes the same scheme colour the sprite was given as its key.
        painter->fillRect(0, 0, w, h, ConfigManager::getQColorSchemeColor(keyRole));
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Inset by one pixel so the one-pixel outline stays inside the sprite.
        const QPainterPath path = createBarFramePathPath(1, 1, w - 1, h - 1, overIndicatorRadius,
                                                         0, 0, 0, 0, 0, 0);
        // The gradient runs from the lightened or darkened colour at the centre to the plain
        // colour at radius max(w, h).
        QRadialGradient gradient(w / 2, h / 2, std::max(w, h), w / 2, h / 2);
        gradient.setColorAt(0, lighter ? color.lighter(160) : color.darker(160));
        gradient.setColorAt(1, color);
        painter->fillPath(path, gradient);
        painter->setPen(QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(path);
    }
    sprite->finishPainting();
    // No label without text, a font or sprite memory.
    if (label.isEmpty() || !font || !sprite->vram())
        return sprite;

    const uint16_t textColor = ConfigManager::getSM502SchemeColor(labelRole);
    // A wide sprite gets its label centred in one line.
    if (h < w) {
        const QByteArray text = label.toLatin1();
        font->drawTextInBox(0, 0, w, h, textColor, text.constData(), FastFont::AlignCenter,
                            sprite->vram(), sprite->dims());
        return sprite;
    }
    // One character a line, as many as fit, the block centred.
    const int lineHeight = font->pixelSize();
    int count = 0;
    // Example: h = 40 and a line height of 12 fit 3 characters, since a fourth would give (40 -
    // 48) / 2 < 0; top then starts at 2.
    while (count < label.size() && (h - (count + 1) * lineHeight) / 2 >= 0)
        ++count;
    int top = (h - count * lineHeight) / 2;
    for (int i = 0; i < count; ++i, top += lineHeight) {
        // Characters beyond Latin-1 are drawn as code 0.
        const int code = label.at(i).unicode() > 255 ? 0 : label.at(i).unicode();
        font->drawChar(w / 2 - font->getCharWidth(code) / 2, top, textColor, code, sprite->vram(),
                       sprite->dims());
    }
    return sprite;
}

void paintGroupMarker(QPainter *painter, const QColor &color)
{
    const int s = groupMarkerSize;
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(2, 9);
    path.cubicTo(2, 2, 2, 2, 9, 2);
    path.lineTo(s - 12, 2);
    path.cubicTo(s + 2, 2, s + 2, 2, s - 5, 9);
    path.lineTo(9, s - 5);
    path.cubicTo(2, s + 2, 2, s + 2, 2, s - 12);
    path.closeSubpath();
    // A solid fill comes first, and then a gradient over the same path, from the colour at the top
    // left to a lighter shade at the bottom right.
    painter->fillPath(path, color);
    QLinearGradient gradient(0, 0, s, s);
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, color.lighter(160));
    painter->fillPath(path, gradient);
}
