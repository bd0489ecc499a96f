/*
 * Minimal instrument for the date and time. It answers a fixed label and a 100 by 50 pixel
 * minimum, and builds its view and menu with the Instrument helpers.
 */
#include "instrument/clockinstrument.h"

#include "instrument/groupbase.h"

#include <QCoreApplication>

ClockInstrument::ClockInstrument(InstrumentGroup *group)
    : Instrument(group)
{
}

ClockInstrument::~ClockInstrument()
{
    // The view reads this instrument while it goes.
    removeViews();
}

QString ClockInstrument::getLabel() const
{
    return QCoreApplication::translate("ClockInstrument", "Clock");
}

int ClockInstrument::getMinPixelWidth()
{
    return 100;
}

int ClockInstrument::getMinPixelHeight()
{
    return 50;
}

Widget *ClockInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *ClockInstrument::createMenu()
{
    return makeMenu();
}

QString ClockInstrument::getClassName() const
{
    // This name is what ButtonsConfig puts into the key panel's icon file name.
    return QStringLiteral("ClockInstrument");
}
