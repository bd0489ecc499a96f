/*
 * Plain instrument page for the information instrument, differing only in the help name it
 * reports.
 */
#include "menu/infoinstrumentmenu.h"

#include "instrument/infoinstrument.h"

InfoInstrumentMenu::InfoInstrumentMenu(InfoInstrument *instrument) : PlainInstrumentMenu(instrument) {}

QString InfoInstrumentMenu::getHelpName()
{
    return QStringLiteral("InfoInstrumentMenu");
}
