#ifndef INSTRUMENTVIEW_STEREOCORRELATORBARVIEW_H
#define INSTRUMENTVIEW_STEREOCORRELATORBARVIEW_H

#include "view/widget.h"

#include <cstdint>
#include <memory>

class ScaleView;
class SsaMcInstrument;
class VramSprite;

// The phase correlation of a stereo pair as a bar from -1 to +1 with its
// zero point in the middle, a scale beside it and the two channel labels.
// Its owner (the multicorrelator view) holds it, forwards the update and
// dynamic passes and asks it whether it is too small; it is no child widget.
class StereoCorrelatorBarView : public Widget
{
public:
    StereoCorrelatorBarView(int x0, int y0, int width, int height, SsaMcInstrument *instrument);
    ~StereoCorrelatorBarView() override;

    void paintStaticBackground() override {}
    void paintStaticForeground() override {}
    void paintDynamic() override;
    void paintUpdate() override;
    bool isTooSmall() const { return m_tooSmall; }

    // The fill of a correlation word over half a bar of halfLength pixels:
    // the signed length from the zero point (at most halfLength - 1 up,
    // halfLength down) and the colour role.
    struct Fill
    {
        int length;
        int colorRole;
    };
    static Fill fillOf(int word, int halfLength);

    bool isHorizontal() const { return m_horizontal; }
    bool isSmall() const { return m_small; }
    bool isVerySmall() const { return m_verySmall; }
    bool isShort() const { return m_short; }
    int frameX() const { return m_frameX; }
    int frameY() const { return m_frameY; }
    int frameWidth() const { return m_frameWidth; }
    int frameHeight() const { return m_frameHeight; }
    const ScaleView *scaleView() const { return m_scale.get(); }

private:
    void classify();
    void createFrame();
    void createScale();
    void paintLabel();
    void paintEndLabels();

    VramSprite *m_frame = nullptr;
    std::shared_ptr<ScaleView> m_scale;
    SsaMcInstrument *m_instrument;
    bool m_horizontal;
    int m_frameX = 0;
    int m_frameY = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_innerX = 0;
    int m_innerY = 0;
    int m_innerWidth = 0;
    int m_innerHeight = 0;
    bool m_small = false;
    bool m_verySmall = false;
    bool m_short = false;
    bool m_tooSmall = false;
};

#endif // INSTRUMENTVIEW_STEREOCORRELATORBARVIEW_H
