#ifndef INSTRUMENTVIEW_LRAVIEW_H
#define INSTRUMENTVIEW_LRAVIEW_H

#include "instrumentview/instrumentview.h"

#include <cstdint>
#include <memory>
#include <vector>

class BarInstrumentDimension;
class ChannelBarView;
class LraInstrument;
class ScaleView;
class VramGlyphFont;
class VramSprite;

// A loudness-range instrument: one channel whose bar shows the range as a
// zoned span beside its scale. In the relative magic-eye modes the span is
// centred on the integrated loudness, which a circle and a line across the
// channel mark and a second channel shows as a number; the numeric mode
// also writes the range in a box at the mark.
class LraView : public InstrumentView
{
public:
    LraView(int x, int y, int width, int height, LraInstrument *instrument);
    ~LraView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;

    // A filled circle of 13 pixels in `color`, transparent around it.
    static VramSprite *createIntegratedIndicator(uint16_t color);

    const std::vector<ChannelBarView *> &channelBars() const { return m_channelBars; }
    ScaleView *scaleView() const { return m_scaleView.get(); }
    const VramGlyphFont *numericFont() const { return m_numericFont; }
    // Where the mark of the integrated loudness was put in the last dynamic
    // pass (also when it was too near an end to be drawn).
    int markX() const { return m_markX; }
    int markY() const { return m_markY; }

    LraInstrument *m_instrument;
    std::vector<ChannelBarView *> m_channelBars;
    std::shared_ptr<ScaleView> m_scaleView;
    VramSprite *m_integratedIndicator = nullptr;
    VramGlyphFont *m_numericFont = nullptr;

private:
    std::shared_ptr<BarInstrumentDimension> dimension() const;
    bool isUsable() const;
    bool isHorizontal() const;
    void build(BarInstrumentDimension &dim);
    // The circle and line at the integrated loudness; sets the mark.
    void paintIntegratedMark();
    // The range in a box at the mark, when the box fits inside the bar.
    void paintRangeBox();

    int m_markX = 0;
    int m_markY = 0;
};

#endif // INSTRUMENTVIEW_LRAVIEW_H
