#ifndef INSTRUMENTVIEW_CLOCKVIEW_H
#define INSTRUMENTVIEW_CLOCKVIEW_H

#include "instrumentview/instrumentview.h"

class ClockInstrument;
class VramGlyphFont;

// The current date above the current time, each line centred, as the
// device settings format them.
class ClockView : public InstrumentView
{
public:
    ClockView(int x, int y, int width, int height, ClockInstrument *instrument);
    ~ClockView() override;

    void paintDynamic() override;

    int fontPixelSize() const;
    // Left edges of a line of that text, centred in the view.
    int centredX(const char *text) const;

private:
    VramGlyphFont *m_font;
};

#endif // INSTRUMENTVIEW_CLOCKVIEW_H
