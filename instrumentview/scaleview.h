#ifndef INSTRUMENTVIEW_SCALEVIEW_H
#define INSTRUMENTVIEW_SCALEVIEW_H

#include "view/bufferdims.h"
#include "view/widget.h"

#include <cstdint>
#include <string>

class FastFont;
class MeterScale;

// The scale beside a bar block: base lines, ticks at the breakpoints of a
// meter scale and number labels that do not overlap, rendered once into two
// pictures (labels and second labels); painting only copies the chosen one
// and writes the unit. Without a scale it shows the registry's fallback.
// A highlight marks `highlightLength` pixels of the inner base lines from
// the scale's full-scale end (right, top) or from its low end (left,
// bottom), the same stretch of the scale in either orientation.
class ScaleView : public Widget
{
public:
    ScaleView(int x, int y, int width, int height, int refWidth, int refHeight,
              const FastFont *font, const MeterScale *scale, int orientation, int lineMode,
              int levelAdjust, int tickMode, int highlightLength, bool highlightFromFullScale,
              bool showLabels, bool shortTicks);

    void paintUpdate() override;
    // Where the base line lies across the scale: its distance from the
    // scale's left edge (vertical scale) or top edge (horizontal scale).
    int baseLineOffset() const;

    int m_refWidth;
    int m_refHeight;
    const FastFont *m_font;
    const MeterScale *m_scale;
    int m_orientation;
    int m_lineMode;
    int m_levelAdjust;
    int m_tickMode;
    int m_highlightLength;
    bool m_highlightFromFullScale;
    bool m_showLabels;
    bool m_shortTicks;
    bool m_useSecondPicture;
    int m_labelBand;
    int m_maxLabelWidth;
    uint16_t *m_firstPicture;
    uint16_t *m_secondPicture;
    BufferDims m_pitch;

private:
    uint16_t *createGraphics(bool second);
};

// Thickness a scale needs across its base line: ticks of 12 pixels when the
// reference size across the bars is above 199, else 8 (doubled for ticks on
// both sides), plus the label room.
int computeScaleWidth(int refWidth, int refHeight, const FastFont *font, const MeterScale *scale,
                      int orientation, bool doubleTicks, int levelAdjust);
// The widest label or second label after `levelAdjust`, at least "999".
int maxLabelWidth(const FastFont *font, const MeterScale *scale, int levelAdjust);
// The label shifted by `adjust` ("%i" of adjust + the label's number, a
// label without a number counting 0); the label itself for adjust 0.
std::string levelAdjust(int adjust, const std::string &text);

#endif
