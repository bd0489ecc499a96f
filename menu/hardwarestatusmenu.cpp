#include "menu/hardwarestatusmenu.h"

#include "instrument/hardwarestatusinstrument.h"

// Gives the hardware-status instrument a PlainInstrumentMenu page whose only difference is its
// help name.
HardwareStatusMenu::HardwareStatusMenu(HardwareStatusInstrument *instrument) : PlainInstrumentMenu(instrument) {}

QString HardwareStatusMenu::getHelpName()
{
    return QStringLiteral("HardwareStatusMenu");
}
