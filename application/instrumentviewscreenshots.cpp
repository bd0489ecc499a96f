/*
 * Answers the per-view screenshot by casting each widget to InstrumentView; any widget that is not
 * one gets an empty icon file name.
 */
#include "application/instrumentviewscreenshots.h"

#include "instrumentview/instrumentview.h"

InstrumentViewScreenshots instrumentViewScreenshots;

bool InstrumentViewScreenshots::isInstrumentView(const Widget *widget) const
{
    return dynamic_cast<const InstrumentView *>(widget) != nullptr;
}

QString InstrumentViewScreenshots::iconFile(const Widget *widget) const
{
    const auto *view = dynamic_cast<const InstrumentView *>(widget);
    return view ? view->iconFile() : QString();
}
