/*
 * Gives the ITU chart recorder instrument its translated label, a minimum size of 200 by 100
 * pixels and a view from the base's makeView. It has no menu, and whether a group may show it is
 * left entirely to the loudness type.
 */
#include "instrument/ituchartrecorderinstrument.h"

#include "instrument/groupbase.h"
#include "config/loudnesstype/loudnesstype.h"

#include <QCoreApplication>

ItuChartrecorderInstrument::ItuChartrecorderInstrument(AudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
}

ItuChartrecorderInstrument::~ItuChartrecorderInstrument()
{
    // The view reads this instrument while it goes.
    removeViews();
}

QString ItuChartrecorderInstrument::getLabel() const
{
    return QCoreApplication::translate("ItuChartrecorderInstrument", "ITU Chartrecorder");
}

int ItuChartrecorderInstrument::getMinPixelWidth()
{
    return 200;
}

int ItuChartrecorderInstrument::getMinPixelHeight()
{
    return 100;
}

Widget *ItuChartrecorderInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *ItuChartrecorderInstrument::createMenu()
{
    // No menu screen, so callers of createMenu get null for this instrument.
    return nullptr;
}

QString ItuChartrecorderInstrument::getClassName() const
{
    return QStringLiteral("ItuChartrecorderInstrument");
}

bool ItuChartrecorderInstrument::isAllowed(const AudioGroup *, const LoudnessType *loudnessType)
{
    return loudnessType && loudnessType->isItuChartrecorderAllowed();
}
