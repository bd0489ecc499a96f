#ifndef INSTRUMENTVIEW_DIALNORMVIEW_H
#define INSTRUMENTVIEW_DIALNORMVIEW_H

#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <vector>

class DialnormInstrument;
class FastFont;

// The dialogue-normalisation measurement as a text page: mode, channels,
// state, interval and elapsed time, the Leq in the loudness type's
// weighting and, large, the DIALNORM value. Drawn anew every frame.
class DialnormView : public InstrumentView
{
public:
    // One text of the page at its screen position; a non-zero box width
    // draws it cut to that box.
    struct Text
    {
        const FastFont *font;
        int x;
        int y;
        int colorRole;
        QByteArray text;
        int boxWidth;
    };

    // An SPL-type Leq word at or below this (1 % of full scale, -40 dBFS)
    // shows as missing.
    static constexpr int SplValidityThreshold = 83886;
    // The lowest DIALNORM value shown; also shown without a valid Leq.
    static constexpr float LowestDialnorm = -31.0f;

    DialnormView(int x, int y, int width, int height, DialnormInstrument *instrument);
    ~DialnormView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;

    // What the page shows now, in drawing order.
    std::vector<Text> composeTexts() const;
    // "hh:mm:ss" of a non-negative number of seconds.
    static QByteArray clockText(int seconds);
    // The level of a Leq word in dB against full scale.
    static float leqDb(int word);

private:
    DialnormInstrument *m_dialnorm;
};

#endif // INSTRUMENTVIEW_DIALNORMVIEW_H
