#ifndef INSTRUMENTVIEW_VECTORSCOPEVIEW_H
#define INSTRUMENTVIEW_VECTORSCOPEVIEW_H

#include "instrumentview/instrumentview.h"

#include <cstdint>

class VectorscopeInstrument;

// The vectorscope's picture: a square scope area with a dotted or solid
// L/R or M/S grid and the channel names at its corners, over which every
// frame plots the points the vectorscope processor delivered, each with
// the midpoint towards the next point of the same trace. Without a
// processor (none was free) the scope stays empty.
class VectorscopeView : public InstrumentView
{
public:
    // A point word with this value alone carries no point.
    static const uint32_t NoPoint = 0x1000;

    VectorscopeView(int x, int y, int width, int height, VectorscopeInstrument *instrument);
    ~VectorscopeView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;

    // One grid pixel at an offset from the centre, held inside the scope
    // and above the clip line.
    void outPixelGrid(int dx, int dy);
    void drawgrid();
    // Plots a block of point words (what paintDynamic does with the
    // processor's latest block); `step` 2 takes every second word from
    // `first` on.
    void plotPoints(const uint32_t *words, int count, int first, int step);

    int radius() const { return m_radius; }
    int centreX() const { return m_cx; }
    int centreY() const { return m_cy; }
    // The spacing of the fine grid's dots and whether they are 2 x 2.
    int gridSpacing() const;
    bool bigDots() const;

private:
    struct TracePoint
    {
        int h;
        int v;
    };

    void labels();

    VectorscopeInstrument *m_vectorscope;
    int m_size;
    int m_cx;
    int m_cy;
    int m_radius;
    TracePoint m_previous[2] = {{0, 0}, {0, 0}};
    int m_clipLine = 0;
    int m_dualDspSlot;
    uint16_t m_gridColor = 0;
};

#endif // INSTRUMENTVIEW_VECTORSCOPEVIEW_H
