#ifndef INSTRUMENTVIEW_MOVINGCOILNEEDLE_H
#define INSTRUMENTVIEW_MOVINGCOILNEEDLE_H

#include "view/widget.h"

#include <QColor>

#include <array>
#include <memory>

class MovingCoilDisplay;
class MovingCoilInstrument;
class MovingCoilView;
class QImage;
class QPainter;

// One needle of a dial: every frame it turns the instrument's needle
// position into an angle around the dial's pivot and draws an antialiased
// line straight into the page being drawn, after handing the line's
// rectangle to the dial's frame, which restores the dial there when that
// page comes round again. No ballistics of its own: the values rise and fall
// as the processors deliver them. While the Memory key is held it stands at
// the highest position since the last reset.
class MovingCoilNeedle : public Widget
{
public:
    MovingCoilNeedle(MovingCoilView *view, MovingCoilDisplay *display,
                     MovingCoilInstrument *instrument, const QColor &color, int needleNumber);
    ~MovingCoilNeedle() override;

    // Colour, needle number and tip slot (0 or 1; the view hands it as a
    // floating-point number).
    void configure(const QColor &color, int needleNumber, float slot);
    void resetMemory();

    void setClipping() override;
    void paintDynamic() override;
    void paintDynamicFramebuffer() override;

    // The scale fraction (0 lower end, 1 upper end) of a needle word, and
    // its angle in degrees, held to the scale's ends.
    static float positionOfWord(int word);
    float angleOf(float position) const;
    // The line's width: the dial's pen, 2 pixels more for the slot-1 needle
    // whose tip lies within 2 pixels of the slot-0 tip.
    float strokeWidth() const;

    MovingCoilView *m_view;
    MovingCoilDisplay *m_display;
    MovingCoilInstrument *m_instrument;
    QColor m_color;
    int m_needleNumber;
    std::array<std::unique_ptr<QImage>, 3> m_pageImages;
    std::array<std::unique_ptr<QPainter>, 3> m_pagePainters;
    int m_lastClippingLine = -10;
    float m_maximum = -999.0f;
    int m_slot = 0;
    float m_pivotX = 0.0f;
    float m_pivotY = 0.0f;
    float m_tipX = 0.0f;
    float m_tipY = 0.0f;
};

#endif
