#ifndef INSTRUMENTVIEW_LRABARVIEW_H
#define INSTRUMENTVIEW_LRABARVIEW_H

#include "instrumentview/barview.h"

#include <cstdint>

class LraInstrument;

// The loudness-range bar: no pictures, but the range painted every frame as
// nested spans in the colours of its three zones (low range, comfort zone,
// high range) on the instrument's range scale; from 0 LU in the bar mode,
// centred in the magic-eye modes.
class LraBarView : public BarView
{
public:
    LraBarView(int x, int y, int width, int height, LraInstrument *instrument);

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    int getDspData() override;
    int getDspDataNum() override;

    // One span of `width` LU around `centre` (from 0 in the bar mode).
    void paintSpan(float centre, float width, uint16_t color);
    // A rectangle of the bar, as 4-pixel segments on a 5-pixel screen grid
    // in the segment design.
    void fillDesignRect(int x, int y, int width, int height, uint16_t color);

    LraInstrument *m_instrument;

private:
    bool isHorizontal() const;
};

// An RGB565 colour with each component times `factor`, saturating.
uint16_t scaleRgb565(uint16_t color, float factor);

#endif // INSTRUMENTVIEW_LRABARVIEW_H
