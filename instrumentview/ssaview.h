#ifndef INSTRUMENTVIEW_SSAVIEW_H
#define INSTRUMENTVIEW_SSAVIEW_H

#include "instrumentview/ssamcbaseview.h"

#include <array>
#include <cstdint>

class SsaInstrument;
class VramSprite;

// The surround sound analyser's picture on the ring of loudspeakers: a
// level vector towards each loudspeaker with bulging lines between the tips
// (the total vector image), a phantom-source segment with a spot between
// each pair of neighbouring loudspeakers, the dominance cross, correlator
// bars between the pairs and the "LFE Phase!" warning, over a square
// background with a radial dB scale. All figures are computed anew from the
// instrument every frame; only the low-pass filters of the spots and the
// cross keep state.
class SsaView : public SsaMcBaseView
{
public:
    // The channel roles of the figures.
    enum Role { RoleL, RoleR, RoleC, RoleLeftRear, RoleRightRear, RoleLeftSide, RoleRightSide, RoleCount };
    // The presence flags of directions and pairs.
    enum Presence {
        CentreDirection,
        LeftRearDirection,
        RightRearDirection,
        LeftSideDirection,
        RightSideDirection,
        LeftPair,
        RightPair,
        RearPair,
        CentrePair,
        SidePair1,
        SidePair2,
        SidePair3,
        SidePair4,
        SideToSidePair,
        PresenceCount
    };

    SsaView(int x0, int y0, int width, int height, SsaInstrument *instrument);
    ~SsaView() override;

    void repaint() override;
    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;

    // The channel of a role for the group's channel mode, -1 without one.
    int roleChannel(int role) const;
    bool isPresent(int flag) const { return m_presence[size_t(flag)]; }
    // Pixels from the centre of a level in dB.
    int radiusOfDb(float db) const;
    // Radius of a total-vector level word, within 0 .. the longest vector.
    int radiusOfWord(int word) const;
    // The centre's word of the 7.1 modes: C with the two further channels.
    static int combinedCentreWord(int c, int six, int seven);
    int psiColorRole(int n) const;
    int lineWidth() const { return m_psiLineWidth; }
    int spotDiameter() const { return m_spotDiameter; }
    bool isPsiDrawn() const { return m_psiDrawn; }
    // A first-order 0.2 Hz low-pass at the measured frame rate: c and d.
    static void lowPassCoefficients(int framesPerSecond, float &c, float &d);

private:
    struct FilterState
    {
        float previous = 0.0f;
        float output = 0.0f;
    };

    void calcPositionFilterCoef();
    void calcDominanzFilterCoef();
    int runPositonFilter(FilterState &state, float x) const;
    int runDominanzFilter(FilterState &state, float x) const;
    void drawTvi();
    void drawPsi();
    void drawDominanz();
    void drawAllSsaCorrelators();
    void analyzeLfeErrors();
    uint16_t getPsiColor(int n) const;
    void drawPsiLine(int x1, int y1, int x2, int y2, uint16_t color);
    static void drawFatLine(int x1, int y1, int x2, int y2, uint16_t color);
    void createPsiSpot();
    void createBackground();
    int psiLevel(int role) const;
    int dominanceLevel(int role) const;
    void drawPsiHorizontal(int x, int y, int n, uint16_t color, bool bends);
    void drawPsiVertical(int x, int y, int n, uint16_t color);
    void drawPsiThird(int x, int y, int o, int shift, int n, uint16_t color);
    void drawPsiCentre(int x, int y, int wordLeft, int wordRight);
    int positionLength(int word) const;

    VramSprite *m_spotSprite = nullptr;
    VramSprite *m_backgroundSprite = nullptr;
    SsaInstrument *m_ssa;
    float m_dbScaleFactor = 0.0f;
    float m_dbScaleOffset = 0.0f;
    int m_maxVectorLength = 0;
    std::array<int, RoleCount> m_tviWords{};
    std::array<FilterState, 10> m_psiFilters{};
    float m_positionC = 0.0f;
    float m_positionD = 0.0f;
    float m_dominanceC = 0.0f;
    float m_dominanceD = 0.0f;
    FilterState m_dominanceX;
    FilterState m_dominanceY;
    bool m_psiDrawn = false;
    int m_tickHalfLength = 0;
    int m_psiLineWidth = 1;
    int m_spotDiameter = 5;
    std::array<bool, PresenceCount> m_presence{};
    uint16_t *m_spotArea;
    uint16_t *m_backgroundArea;
};

#endif // INSTRUMENTVIEW_SSAVIEW_H
