#include "menu/clockmenu.h"

#include "instrument/clockinstrument.h"

// Shows the clock instrument on the plain instrument page, under its own help name.
ClockMenu::ClockMenu(ClockInstrument *instrument) : PlainInstrumentMenu(instrument) {}

QString ClockMenu::getHelpName()
{
    return QStringLiteral("ClockMenu");
}
