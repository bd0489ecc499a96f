#ifndef INSTRUMENTVIEW_RADARVIEW_H
#define INSTRUMENTVIEW_RADARVIEW_H

#include "instrument/radarinstrument.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/radardisc.h"
#include "instrumentview/radargeometry.h"

#include <QImage>

#include <memory>

class VramGlyphFont;

// The loudness radar on the measuring screen: the history disc with its
// grid, ring labels and captions, the momentary ring, the over box and the
// value texts; or, in statistics mode, a page of the five statistics. The
// heavy work is spread over a cycle of seven frames (RadarFrameCycle); the
// surfaces are kept in the logical orientation and put on the page turned
// by the screen rotation, so every rotation shows the same radar.
class RadarView : public InstrumentView, public RadarViewLink
{
public:
    RadarView(int x, int y, int width, int height, RadarInstrument *instrument);
    ~RadarView() override;

    void paintUpdate() override;
    void paintDynamic() override;
    bool isTooSmall() override { return false; }
    void resetRadar() override;

    // All surfaces were allocated and built: only then does the view draw.
    bool isComplete() const { return m_complete; }
    int frameState() const { return m_cycle.state(); }
    int number() const { return m_number; }
    const RadarGeometry &geometry() const { return m_geometry; }

    // The next views count from 0 again (before a screen is built).
    static void resetRadarViewCount();

private:
    bool allocateSurfaces();
    void buildGrid();
    void buildStatistics();
    void paintRadar();
    void paintStatistics();
    void overlayGrid();
    void drawFramebuffer();
    void drawMarkers();
    void drawAux();
    void calculateAux();
    void copyToPage(const uint16_t *surface);

    RadarInstrument *m_radar;
    RadarGeometry m_geometry;
    int m_number;
    bool m_complete = false;
    uint16_t m_background;
    uint16_t m_discColor;
    uint16_t *m_front = nullptr;
    uint16_t *m_back = nullptr;
    uint16_t *m_grid = nullptr;
    uint16_t *m_statistics = nullptr;
    std::unique_ptr<RadarDisc> m_disc;
    RadarFrameCycle m_cycle;
    int m_target = 0;
    int m_labelBase = -36;
    int m_labelStep = 6;
    int m_lit = 0;
    std::unique_ptr<VramGlyphFont> m_valueFont;
    std::unique_ptr<VramGlyphFont> m_statisticsFont;
    std::unique_ptr<VramGlyphFont> m_timeFont;
    char m_descriptor1[RadarGeometry::TextSize] = {};
    char m_descriptor2[RadarGeometry::TextSize] = {};
    char m_elapsed[RadarGeometry::TextSize] = {};
};

#endif
