/*
 * Shows the ITU chart recorder only as a placeholder: the static pass clears the area, and each
 * dynamic pass writes the caption 20 pixels below the view's top-left corner.
 */
#include "instrumentview/ituchartrecorderview.h"

#include "config/configmanager.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrumentview/colorroles.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"

ItuChartrecorderView::ItuChartrecorderView(int x, int y, int width, int height,
                                           ItuChartrecorderInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument)
{
}

ItuChartrecorderView::~ItuChartrecorderView() = default;

void ItuChartrecorderView::paintStaticBackground()
{
    // The area is cleared before the base class's static background pass runs.
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void ItuChartrecorderView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
}

void ItuChartrecorderView::paintDynamic()
{
    // Without the font or a draw buffer no caption appears.
    if (fastFont10 && drawBuffer)
        fastFont10->drawText(getScreenX0(), getScreenY0() + 20,
                             ConfigManager::getSM502SchemeColor(textRole), "ITU Chartrecorder",
                             drawBuffer, framebufferDims);
}
