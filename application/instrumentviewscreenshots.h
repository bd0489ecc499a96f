#ifndef APPLICATION_INSTRUMENTVIEWSCREENSHOTS_H
#define APPLICATION_INSTRUMENTVIEWSCREENSHOTS_H

#include "application/screenshotviewservices.h"

// The per-view screenshot's answers from the instrument views: a widget is
// an instrument view when it is an InstrumentView, and its picture goes to
// the icon file the view names (a visible key panel's, else the
// instrument's).
class InstrumentViewScreenshots : public ScreenshotViewServices
{
public:
    bool isInstrumentView(const Widget *widget) const override;
    QString iconFile(const Widget *widget) const override;
};

extern InstrumentViewScreenshots instrumentViewScreenshots;

#endif
