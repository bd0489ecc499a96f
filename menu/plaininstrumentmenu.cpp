/*
 * Builds an instrument page whose content is only what addFields adds between setting up the
 * columns and finishing them.
 */
#include "menu/plaininstrumentmenu.h"

#include "menubase/group.h"

#include "instrument/instrument.h"

PlainInstrumentMenu::PlainInstrumentMenu(Instrument *instrument) : m_instrument(instrument) {}

QString PlainInstrumentMenu::getTitle()
{
    return m_instrument->getLabel();
}

void PlainInstrumentMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addFields();
    finishContent();
}

// The base version adds nothing, which leaves the columns empty.
void PlainInstrumentMenu::addFields() {}
