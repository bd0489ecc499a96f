#ifndef APPLICATION_SCREENSHOTVIEWSERVICES_H
#define APPLICATION_SCREENSHOTVIEWSERVICES_H

#include "utility/installable.h"

#include <QString>

class Widget;

// What the per-view screenshot needs of the instrument views of the
// measuring screen, which live in a layer above: whether a widget is an
// instrument view, and the icon file its picture goes to. Nothing installed:
// no widget is an instrument view.
class ScreenshotViewServices : public Installable<ScreenshotViewServices>
{
public:
    virtual ~ScreenshotViewServices();

    virtual bool isInstrumentView(const Widget *widget) const;
    // The key panel's icon file for a key-panel view whose panel is set
    // visible, else the instrument's own icon file; empty when the view holds
    // no instrument.
    virtual QString iconFile(const Widget *widget) const;
};

#endif
