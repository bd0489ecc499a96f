/*
 * Fills the plain instrument page of the SPL sum with two fields: an on/off switch for the numeric
 * read-out and the bar orientation.
 */
#include "menu/splsummenu.h"

#include "instrument/splsuminstrument.h"

#include <QCoreApplication>

SplSumMenu::SplSumMenu(SplSumInstrument *instrument) : PlainInstrumentMenu(instrument), m_splSum(instrument) {}

QString SplSumMenu::getHelpName()
{
    return QStringLiteral("SplSumMenu");
}

void SplSumMenu::addFields()
{
    addField(&m_splSum->NumericOn, QCoreApplication::translate("Menu", "on"),
             QCoreApplication::translate("Menu", "off"));
    addField(&m_splSum->BarOrientation, false);
}
