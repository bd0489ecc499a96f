#ifndef VIEW_PICTUREFLOWSTATE_H
#define VIEW_PICTUREFLOWSTATE_H

#include "view/slidepose.h"

#include <QBasicTimer>
#include <QCache>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <vector>

class PictureFlow;

// The columns of the frame one slide covered; empty when no column counted
// as drawn.
struct ColumnRange
{
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
};

// Everything the cover-flow widget keeps, and the integer arithmetic that
// lays out, animates and renders the slides. All positions are fixed point
// with 10 fractional bits, angles in 1/1024 of a turn; the arithmetic keeps
// 32-bit results where the widths are given, so that the picture is the
// same on every machine.
class PictureFlowState
{
public:
    static constexpr int tickMilliseconds = 30;
    static constexpr int sideSlides = 3;

    explicit PictureFlowState(PictureFlow *owner);

    // sine(a) = floor(1024 sin(2 pi (a + 0.5) / 1024)) for a mod 1024; never 0.
    static int sine(int angle);
    static int cosine(int angle) { return sine(angle + 256); }
    // A picture turned into a slide surface of w x h: one row per slide
    // column, the picture in the upper part and its darkened mirror below.
    static QImage prepareSurface(const QImage &picture, int width, int height);
    // One RGB565 pixel darkened to `strength` / 256.
    static uint16_t darken(uint16_t pixel, int strength);

    int slideCount() const { return int(m_pictures.size()); }
    bool isValidIndex(int index) const { return index >= 0 && index < slideCount(); }

    // The frame buffer, the column rays and the side geometry for a widget of
    // width x height; drops every prepared surface.
    void recalculate(int width, int height);
    // The middle slide at `m_middleIndex`, the side slides beside it.
    void layOutSlides();
    // The prepared surface of a slide, made and cached on demand; null for
    // an index outside the list. Valid until the next call.
    const QImage *surface(int index);

    void renderFrame();
    ColumnRange renderSlide(const SlidePose &pose, int strength, int limit1, int limit2);

    void startAnimation();
    void animationTick();
    void triggerRender() { m_renderTimer.start(); }

    QImage m_frameImage;
    QBasicTimer m_tickTimer;
    bool m_clickCandidate = false;
    int m_clickSlop = 0;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    // getMicroseconds() of the last pointer position; -1 before the first.
    int64_t m_lastPointTime = -1;
    int m_dragAccumulator = 0;
    int m_dragPerSlide = 0;
    std::vector<QString> m_captionTexts;
    PictureFlow *m_owner;
    int m_slideWidth = 200;
    int m_slideHeight = 200;
    int m_zoomPercent = 100;
    std::vector<QImage> m_pictures;
    int m_middleIndex = 0;
    SlidePose m_middlePose;
    std::array<SlidePose, sideSlides> m_leftPoses;
    std::array<SlidePose, sideSlides> m_rightPoses;
    std::vector<int> m_columnSlopes;
    int m_sideAngle = 227;
    int m_sideGap = 0;
    int m_sideDistance = 0;
    int m_sideDepth = 0;
    QImage m_placeholderSurface;
    QCache<int, QImage> m_preparedSurfaces;
    QTimer m_renderTimer;
    int m_animPosition = 0;
    int m_direction = 0;
    int m_targetIndex = 0;
    int m_blend = 256;

private:
    void setSideGeometry();
    void renumberSlides(int centre);
    void renderSides(const int *leftStrengths, const int *rightStrengths, int count, ColumnRange middle);
    void drawCaption(int index, int alpha);
    void writeColumn(int x, const QImage &surface, int row, int z, int strength);
    const QImage &placeholderSurface();
};

#endif
