#ifndef INSTRUMENTVIEW_RADARDISC_H
#define INSTRUMENTVIEW_RADARDISC_H

#include "radargeometry.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdint>

// The history disc of the loudness radar: the sweep draws the history as
// radial lines into an ARGB scratch image (lines fade over one turn), and the
// image is converted into an RGB565 surface pair of D x D pixels in chunks of
// rows over several frames. Only a surface whose pass has reached the last
// row becomes the front surface, so the page never shows a half-converted
// disc.
class RadarDisc
{
public:
    // front and back: D x D RGB565 surfaces (pitch D), owned by the caller.
    RadarDisc(const RadarGeometry &geometry, QRgb background, QRgb disc, uint16_t *front, uint16_t *back);

    RadarDisc(const RadarDisc &) = delete;
    RadarDisc &operator=(const RadarDisc &) = delete;

    // The empty disc in the scratch image.
    void fillDisc();
    // Starts the next sweep one step after the history's write position and
    // draws the full turn.
    void restart() { m_restart = true; }
    // Draws the history lines from the sweep position up to the history's
    // write position (heavy frame 0).
    void drawLines(const float *history, int position, float target, int resolutionDb);
    // Converts the next chunk of rows into the back surface; after the last
    // row front and back change places. Returns whether they did.
    bool copyChunk();

    const QImage &image() const { return m_image; }
    QPainter &painter() { return m_painter; }
    uint16_t *front() const { return m_front; }
    uint16_t *back() const { return m_back; }
    int sweepPosition() const { return m_position; }
    uint16_t discColor() const { return m_disc565; }
    // The cursor's corners at the current sweep position.
    void cursorQuad(QPoint (&corners)[4]) const;

private:
    QPointF pointAt(float radius) const;
    void drawLine(float from, float to, const QPen &pen, bool antialiased);
    void fadeImage();
    uint16_t convert(QRgb &pixel) const;

    const RadarGeometry &m_geometry;
    QImage m_image;
    QPainter m_painter;
    QPen m_historyPens[4];
    QPen m_discPen;
    QPen m_cursorPen;
    QRgb m_discArgb;
    uint16_t m_disc565;
    uint16_t *m_front;
    uint16_t *m_back;
    int m_position = 0;
    float m_sine;
    float m_cosine;
    bool m_restart = true;
    RadarFade m_fade;
    RadarCopyPass m_copy;
};

#endif
