#ifndef INSTRUMENTVIEW_RADARGEOMETRY_H
#define INSTRUMENTVIEW_RADARGEOMETRY_H

#include <cstdint>
#include <vector>

// The measures of a loudness radar in its square and the arithmetic the
// radar view draws by: sweep tables, ring radii, the momentary ring's lit
// count, the scale labels, the fading of the history and the row spans of
// the disc that are converted piece by piece. Pure arithmetic, so the view
// only paints.
class RadarGeometry
{
public:
    static constexpr int SweepSteps = 400;
    static constexpr int HistoryEntries = 360;
    static constexpr int Segments = 100;
    static constexpr int FadeFloor = 40;
    static constexpr int TextSize = 32;

    // The view's rectangle and the screen rotation (0..3; 1 and 3 portrait).
    RadarGeometry(int x, int y, int width, int height, int rotation);

    bool isPortrait() const { return m_portrait; }

    int diameter;             // D
    int radius;               // r = D/2
    int shift;                // -(r/14): the disc sits a little above the middle
    float penUnit;            // k
    float rings[5];           // R1..R5
    int imageSide;            // S, the scratch image
    int imageCentre;          // c
    int imageX;               // the image's offset within a surface
    int imageY;
    int squareX;              // the square's logical top-left
    int squareY;
    int overBoxX, overBoxY, overBoxSide;
    int descriptor1X, descriptorY;
    int rightX, elapsedY;

    // Per image row: first x and width of the disc span; their sum and the
    // pixels one copy chunk may convert.
    std::vector<int> spanX;
    std::vector<int> spanWidth;
    int circlePixels;
    int copyBudget;

    // Sweep direction per step: image point at radius q is
    // (c + q * sine, c + q * cosine).
    std::vector<float> sine;
    std::vector<float> cosine;

    // The sweep step of a history write position.
    static int targetStep(int historyPosition);
    // The history entry drawn at a sweep step.
    static int historyIndex(int step);
    // dB per ring for a Resolution value.
    static int resolutionDb(int resolution);
    // The end radius of a history line: the target on ring 4, target + res
    // on ring 5; never inside ring 1, and a level of minus infinity or no
    // number at all lies on ring 1.
    float historyRadius(float level, float target, int resolutionDb) const;

    // The momentary ring's labels: lowest value and step (dB).
    static void labelScale(const char *scaleName, bool absolute, int target, int &base, int &step);
    // Lit segments (0..100) for a momentary level in tenths of a dB.
    static int litSegments(int tenths, int base, int step);
    // The zone of segment i: 0 below the low-level zone, 1 in it, 2 from
    // the target on.
    static int segmentZone(int segment, int lowLevelBelow, int step);

    // Elapsed measuring time as "d - hh:mm:ss" or "hh:mm:ss"; never longer
    // than the buffer.
    static void formatElapsed(int64_t seconds, char (&text)[TextSize]);

private:
    bool m_portrait;
};

// The fading of the history lines: a line loses (255 - floor) of its alpha
// over one sweep turn.
class RadarFade
{
public:
    // Counts drawn sweep steps and gives the alpha step to apply now.
    void stepsDrawn(int steps) { m_drawn += steps; }
    void update();
    int step() const { return m_step; }
    void reset();

    static int fadedAlpha(int alpha, int step) { return alpha < step ? 0 : alpha - step; }
    // A history pixel of alpha over the disc colour, both RGB565.
    static uint16_t blend(uint16_t disc, uint16_t pixel, int alpha);

private:
    int m_drawn = 0;
    int m_step = 0;
    int m_removed = 0;
};

// The radar's work is spread over a cycle of seven frames (0 draws history
// lines, 1 the cursor, 2 and 3 copy chunks of the disc, 4..6 only put the
// finished surface on the page). After a full repaint an odd-numbered view
// waits three frames longer, so two radars on one screen start their heavy
// frames three frames apart.
class RadarFrameCycle
{
public:
    void restart(int viewNumber);
    void advance();
    int state() const { return m_state; }

private:
    int m_state = 0;
    int m_delay = 0;
};

// The copy of the scratch image into the back surface in chunks of rows: a
// chunk ends after the row that exceeds the budget; the back surface may be
// shown only once the pass has reached the last row.
class RadarCopyPass
{
public:
    struct Chunk
    {
        int firstRow;
        int endRow;
        bool passComplete;
    };
    Chunk next(const std::vector<int> &spanWidth, int budget);
    void reset() { m_row = 0; }
    int row() const { return m_row; }

private:
    int m_row = 0;
};

#endif
