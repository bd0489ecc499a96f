#ifndef INSTRUMENTVIEW_MOVINGCOILDISPLAY_H
#define INSTRUMENTVIEW_MOVINGCOILDISPLAY_H

#include "view/widget.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <array>

class MeterScale;
class MovingCoilFrame;
class MovingCoilInstrument;
class MovingCoilLamp;
class QPainter;
class VramGlyphFont;

// The scale area of a needle dial: draws the scale (ticks, labels, the VU
// percent marks and red zone) into the dial picture of its frame, owns the
// two peak lamps with their read-outs and paints them every frame. Its
// needles are its children. All sizes are thousandths of the scale area's
// width (k); the scale spans 90 degrees around a pivot below the area.
class MovingCoilDisplay : public Widget
{
public:
    MovingCoilDisplay(MovingCoilFrame *frame, MovingCoilInstrument *instrument);
    ~MovingCoilDisplay() override;

    // Draws the scale into the picture being built and makes or rebuilds
    // the wanted lamps: lamp A shows needle `needleIndexBase`, lamp B the
    // next one.
    void update(QPainter *painter, bool lampA, bool lampB, int needleIndexBase,
                const QColor &needleColorA, const QColor &needleColorB, const QString &caption);
    void resetMemory();
    // Where the needle of tip slot 0 or 1 ended this frame.
    void setNeedleTip(int slot, float x, float y);
    QPointF needleTip(int slot) const;

    void paintDynamic() override;

    // The angle in degrees (0 up, positive to the right) of a per-mille
    // position along the scale from its lower end.
    float angleOfPosition(float perMille) const;
    // The scale this dial draws: the loudness type's in loudness mode, else
    // the PPM bar configuration's.
    static const MeterScale *dialScale(MovingCoilInstrument *instrument);

    MovingCoilFrame *m_frame;
    MovingCoilInstrument *m_instrument;
    float m_angleRange;
    float m_tickLength;
    float m_penWidth;
    float m_radiusReduction;
    float m_pivotOffset;
    float m_labelFontSize;
    float m_numericTextSize;
    float m_labelDistance;
    float m_needleGap;
    MovingCoilLamp *m_lampA = nullptr;
    MovingCoilLamp *m_lampB = nullptr;
    VramGlyphFont *m_numericFont;
    const MeterScale *m_scale;
    int m_needleIndexBase = 0;
    std::array<QPointF, 2> m_needleTips;

private:
    struct Geometry;
    void drawScale(QPainter *painter, const Geometry &g) const;
    void drawPercentMarks(QPainter *painter, const Geometry &g) const;
    void drawZone(QPainter *painter, const Geometry &g) const;
    void updateLamp(QPainter *painter, MovingCoilLamp *&lamp, float x, int needle,
                    const QColor &border);
    float k() const;
};

#endif
