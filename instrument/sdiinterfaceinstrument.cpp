#include "instrument/sdiinterfaceinstrument.h"

#include "instrument/groupbase.h"
#include "hardware/mainboard.h"

#include <QCoreApplication>

SdiInterfaceInstrument::SdiInterfaceInstrument(NonAudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
}

SdiInterfaceInstrument::~SdiInterfaceInstrument()
{
    // The view reads this instrument while it goes.
    removeViews();
}

QString SdiInterfaceInstrument::getLabel() const
{
    return QCoreApplication::translate("SdiInterfaceInstrument", "SDI Interface");
}

// The page of a locked 3G signal at the smallest glyphs (10 pixels): its
// second column of groups ("Ch 3/4" from 170 pixels on, 31 wide) and, with
// the debug line, its eight group lines need this much.
int SdiInterfaceInstrument::getMinPixelWidth()
{
    return 201;
}

int SdiInterfaceInstrument::getMinPixelHeight()
{
    return 162;
}

Widget *SdiInterfaceInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *SdiInterfaceInstrument::createMenu()
{
    return makeMenu();
}

QString SdiInterfaceInstrument::getClassName() const
{
    return QStringLiteral("SdiInterfaceInstrument");
}

bool SdiInterfaceInstrument::isAllowed(const NonAudioGroup *)
{
    return isSdiMainboard();
}
