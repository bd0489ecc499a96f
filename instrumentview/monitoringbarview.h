#ifndef INSTRUMENTVIEW_MONITORINGBARVIEW_H
#define INSTRUMENTVIEW_MONITORINGBARVIEW_H

#include "instrumentview/barview.h"

class MonitoringInstrument;

// The level control of the monitoring view: a bar-shaped area with a marker
// at the listening level on the "Monitoring" scale; a slide inside it sets
// the level. It shows no measured value.
class MonitoringBarView : public BarView
{
public:
    MonitoringBarView(int x, int y, int width, int height, MonitoringInstrument *instrument);

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    bool mouseSlide(int x, int y) override;
    int getDspData() override;
    int getDspDataNum() override;

    // The marker's distance from the full-scale end: the level's position,
    // the lower end while the level is switched off.
    int markerPosition() const;
    // The per mille along the bar, from its low end, of a point inside it.
    int perMilleAt(int x, int y) const;
    bool isHorizontalBar() const;

    MonitoringInstrument *m_instrument;
};

#endif // INSTRUMENTVIEW_MONITORINGBARVIEW_H
