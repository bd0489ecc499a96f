#ifndef INSTRUMENTVIEW_SSAMCBASEVIEW_H
#define INSTRUMENTVIEW_SSAMCBASEVIEW_H

#include "instrumentview/instrumentview.h"

#include <array>

class Speaker;
class SsaMcInstrument;

// The common base of the views that show a surround group as a ring of
// loudspeakers around a centre point: the shared geometry (recomputed by
// repaint), the loudspeaker symbols of the group's channel mode and one
// correlator bar, a small bar with a zero mark whose span shows a
// correlation.
class SsaMcBaseView : public InstrumentView
{
public:
    // Where a correlator bar lies from the centre, and where it is anchored.
    enum Side { SideTop, SideLeft, SideRight, SideBottom };
    enum Anchor { AnchorCentre = 0, AnchorLeft = 2, AnchorRight = 3, AnchorUp = 4, AnchorDown = 5 };
    // The side of the base line the ticks and fill lie on.
    enum TickSide { TicksUp, TicksDown, TicksLeft, TicksRight };

    SsaMcBaseView(int x0, int y0, int width, int height, SsaMcInstrument *instrument);
    ~SsaMcBaseView() override;

    void repaint() override;

    // The id of the group's channel mode, -1 without one.
    int getChannelModeType() const;
    // The symbol facing direction (0..7), made at the current size on first
    // use.
    Speaker *getSpeaker(int direction);
    void drawSpeaker(int x, int y, int type);
    void drawAllSpeaker();
    // value: a correlation word shifted left by 8.
    void drawCorrelator(int side, int anchor, int direction, int lengthPercent,
                        int thicknessPercent, int distancePercent, int value, int frameRole);

    int centreX() const { return m_cx; }
    int centreY() const { return m_cy; }
    int size() const { return m_size; }

protected:
    void deleteSpeakers();

    SsaMcInstrument *m_ssaMcInstrument;
    int m_cx = 0;
    int m_cy = 0;
    int m_size = 0;
    float m_sizeF = 0.0f;
    int m_speakerRadius = 0;
    std::array<Speaker *, 8> m_speakers{};
};

#endif // INSTRUMENTVIEW_SSAMCBASEVIEW_H
