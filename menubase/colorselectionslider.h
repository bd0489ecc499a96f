#ifndef MENUBASE_COLORSELECTIONSLIDER_H
#define MENUBASE_COLORSELECTIONSLIDER_H

#include "menubase/event.h"
#include "menubase/slider.h"

#include <QColor>

#include <vector>

class ColorSelectionSlider;

// Reports the palette index chosen on a colour slider: the slider writes
// m_colorIndex and runs the event at once. Users derive their own.
class ColorChangeEvent : public Event
{
public:
    int m_colorIndex = 0;
};

// One swatch of a colour slider: the colour inset by 3 pixels, framed in
// light grey when selected; a touch selects it.
class ColorRect : public Widget
{
public:
    ColorRect(Widget *row, const QColor &color, int index, ColorSelectionSlider *slider);

    void paint(QPainter *painter) override;
    bool mousePressed(int x, int y) override;

    QColor m_color;
    int m_index;
    ColorSelectionSlider *m_slider;
    bool m_selected;
};

// A slider over a colour palette: rows of 16 swatches above the five slider
// buttons. Every selection, changed or not, is reported to the change event,
// which the slider owns.
class ColorSelectionSlider : public Slider
{
public:
    ~ColorSelectionSlider() override;

    void onFastLeft() override;
    void onLeft() override;
    void onDefault() override;
    void onRight() override;
    void onFastRight() override;
    void createComponent() override;

    virtual int getColorCount() = 0;
    virtual QColor getColor(int index) = 0;

    // Clamps to the palette, frames that swatch alone, repaints and fires.
    void selectColorRect(int index);
    // Sets the index of the default button; nothing is redrawn or fired.
    void selectColorRectDefault(int index);

    std::vector<ColorRect *> m_colorRects;
    int m_selectedIndex;
    int m_defaultIndex;
    ColorChangeEvent *m_colorChangeEvent;

protected:
    ColorSelectionSlider(Widget *parent, int selectedIndex, int defaultIndex);
};

// The instrument palette (32 colours).
class InstrumentColorSelectionSlider : public ColorSelectionSlider
{
public:
    static InstrumentColorSelectionSlider *create(Widget *parent, int selectedIndex, int defaultIndex);
    int getColorCount() override;
    QColor getColor(int index) override;

private:
    using ColorSelectionSlider::ColorSelectionSlider;
};

// The identifier palette (10 colours).
class IdentifierColorSelectionSlider : public ColorSelectionSlider
{
public:
    static IdentifierColorSelectionSlider *create(Widget *parent, int selectedIndex, int defaultIndex);
    int getColorCount() override;
    QColor getColor(int index) override;

private:
    using ColorSelectionSlider::ColorSelectionSlider;
};

#endif
