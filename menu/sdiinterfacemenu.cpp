/*
 * Gives the SDI-interface instrument the plain instrument page and overrides only its help name.
 */
#include "menu/sdiinterfacemenu.h"

#include "instrument/sdiinterfaceinstrument.h"

SdiInterfaceMenu::SdiInterfaceMenu(SdiInterfaceInstrument *instrument) : PlainInstrumentMenu(instrument) {}

QString SdiInterfaceMenu::getHelpName()
{
    return QStringLiteral("SdiInterfaceMenu");
}
