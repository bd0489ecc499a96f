#ifndef INSTRUMENTVIEW_RTAVIEW_H
#define INSTRUMENTVIEW_RTAVIEW_H

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <QString>

#include <array>
#include <vector>

class MeterScale;
class RtaInstrument;
class ScaleView;

// The real-time analyser's picture: one bar per frequency band from left
// (lowest band) to right, with a peak mark each, the lines of the level
// scale across the bar area, the scale on the left, frequency labels below
// and a header naming the channels, the ballistics and the weighting.
// Bars are plain fills each frame; everything else is static. Without a
// processor (none was free) every band reads 0.
class RtaView : public InstrumentView
{
public:
    using RtaViewEvent = MemberEvent<RtaView>;
    using RtaViewIntEvent = MemberIntEvent<RtaView>;

    static const int MaxBars = 62;

    RtaView(int x, int y, int width, int height, RtaInstrument *instrument);
    ~RtaView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    void resetPeakHold();
    // The band's word of the latest frame, or the one kept while the
    // display is held.
    int getRtaData(int band);
    void setViewBinCount();
    // Rebuilds the scale and its view when the resolution names another
    // scale than the one built last.
    void testScale();

    int barCount() const { return m_barCount; }
    int firstBandIndex() const { return m_firstBandIndex; }
    int leftMargin() const { return m_leftMargin; }
    int barPitch() const;
    int barAreaHeight() const;
    int baseLine() const;
    int peak(int bar) const { return m_peakValues[size_t(bar)]; }
    int referencePosition() const { return m_referencePosition; }
    const MeterScale *scale() const { return m_scale; }
    const ScaleView *scaleView() const { return m_scaleView; }
    // The frequency label under a bar, or null.
    const char *labelOf(int bar) const;

    // A frequency label as it is drawn: its bar and its span on the screen.
    struct PlacedLabel
    {
        int bar;
        const char *text;
        int left;
        int right;
    };
    // The labels that are drawn, left to right, none touching the next.
    std::vector<PlacedLabel> placedLabels() const;
    // The header line as it fits the view.
    QString header() const;
    int headerWidth() const;

private:
    QString m_scaleName;
    const MeterScale *m_scale = nullptr;
    std::array<int, MaxBars> m_peakValues{};
    std::array<int, MaxBars> m_bandValues{};
    int m_peakCounter = 0;
    int m_peakCounterLimit = 0;
    int m_referencePosition = 10;
    int m_leftMargin = 40;
    int m_bottomMargin = 25;
    int m_topMargin = 25;
    int m_barCount = 31;
    int m_labelCount = 31;
    int m_firstBandIndex = 31;
    RtaInstrument *m_rta;
    ScaleView *m_scaleView = nullptr;
};

#endif // INSTRUMENTVIEW_RTAVIEW_H
