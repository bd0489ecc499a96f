/*
 * Builds the AES3 status instrument's page: a subtitle, the instrument's mode field and the common
 * buttons row, titled with the instrument's own label.
 */
#include "menu/aesebustatusmenu.h"

#include "menubase/group.h"

#include "instrument/aesebustatusinstrument.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

// The instrument goes to the base class, and is also kept with its full type in m_status.
AesEbuStatusMenu::AesEbuStatusMenu(AesEbuStatusInstrument *instrument) : InstrumentMenu(instrument), m_status(instrument) {}

QString AesEbuStatusMenu::getTitle()
{
    return m_status->getLabel();
}

QString AesEbuStatusMenu::getHelpName()
{
    return QStringLiteral("AesEbuStatusMenu");
}

void AesEbuStatusMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    new Subtitle(m_mainList, getInitialInstrumentSettingsText());
    addField(&m_status->m_mode, false);
    addButtonsRow(true);
    finishContent();
}
