/*
 * Default answers for any widget: not an instrument view, and no icon file.
 */
#include "application/screenshotviewservices.h"

ScreenshotViewServices::~ScreenshotViewServices() = default;

bool ScreenshotViewServices::isInstrumentView(const Widget *) const
{
    return false;
}

QString ScreenshotViewServices::iconFile(const Widget *) const
{
    return QString();
}
