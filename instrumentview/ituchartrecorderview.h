/*
 * Declares the chart recorder's view, which overrides the static background, static foreground and
 * dynamic passes and holds no state of its own.
 */
#ifndef INSTRUMENTVIEW_ITUCHARTRECORDERVIEW_H
#define INSTRUMENTVIEW_ITUCHARTRECORDERVIEW_H

#include "instrumentview/instrumentview.h"

class ItuChartrecorderInstrument;

// The chart recorder's placeholder: a cleared area with its caption.
class ItuChartrecorderView : public InstrumentView
{
public:
    ItuChartrecorderView(int x, int y, int width, int height,
                         ItuChartrecorderInstrument *instrument);
    ~ItuChartrecorderView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
};

#endif // INSTRUMENTVIEW_ITUCHARTRECORDERVIEW_H
