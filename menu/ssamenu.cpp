/*
 * Shows the surround-sound analyser's four display switches as on/off fields under the
 * initial-settings subtitle, followed by the button row.
 */
#include "menu/ssamenu.h"

#include "menubase/group.h"

#include "instrument/ssainstrument.h"

#include <QCoreApplication>

SsaMenu::SsaMenu(SsaInstrument *instrument) : InstrumentMenu(instrument), m_ssa(instrument) {}

QString SsaMenu::getTitle()
{
    return m_ssa->getLabel();
}

QString SsaMenu::getHelpName()
{
    return QStringLiteral("SsaMenu");
}

void SsaMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(getInitialInstrumentSettingsText());
    // The on/off texts are translated once and shared by all four fields in the loop below.
    const QString on = QCoreApplication::translate("Menu", "on");
    const QString off = QCoreApplication::translate("Menu", "off");
    for (BoolAttribute *display :
         {&m_ssa->PsiEnabled, &m_ssa->DmiEnabled, &m_ssa->CorrelatorEnabled, &m_ssa->LfePhaseEnabled})
        addField(display, on, off);
    addButtonsRow(true);
    finishContent();
}
