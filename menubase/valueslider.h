#ifndef MENUBASE_VALUESLIDER_H
#define MENUBASE_VALUESLIDER_H

#include "view/widget.h"

#include <QString>

// The content of the number and item sliders: a text line with the label
// and the value, a track inset by an eighth of the width on both sides with
// a knob at a per-mille position (0 the left end, 1000 the right end), and
// marker ticks with their texts above the track.
class ValueSliderContent : public Widget
{
public:
    ValueSliderContent(Widget *parent, const QString &label);

    void paint(QPainter *painter) override;
    virtual int getMarkerCount() = 0;
    virtual QString getMarkerText(int i) = 0;

    // No repaint; callers follow with setProMillValue.
    void setValue(const QString &text);
    // Stores the knob position unchecked and repaints.
    void setProMillValue(int value);
    int getOfs();
    int getLineWidth();
    int getLineX0();
    // The per-mille position under an absolute x, clamped to the track; 0 on
    // a track of no length.
    int getProMillValueByPosition(int x);

    // At most one tick every second pixel column of the track is drawn; the
    // texts of the first and the last tick stay.
    static int drawnMarkerCount(int markerCount, int lineWidth);

    QString m_label;
    QString m_valueText;
    int m_proMillValue;
};

#endif
