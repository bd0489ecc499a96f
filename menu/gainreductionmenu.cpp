/*
 * Builds the gain-reduction meter's page and leads on to its routing page. show lays out the
 * marker as a compact field row, a Routing button and a colour pair for below and above the
 * marker. Pressing Routing runs onRouting, which opens a GainReductionRoutingMenu on the same
 * instrument and adds it to the history.
 */
#include "menu/gainreductionmenu.h"

#include "menubase/group.h"

#include "instrument/gainreductioninstrument.h"
#include "menu/gainreductionroutingmenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

GainReductionMenu::GainReductionMenu(GainReductionInstrument *instrument) : InstrumentMenu(instrument), m_gainReduction(instrument) {}

QString GainReductionMenu::getTitle()
{
    return m_gainReduction->getLabel();
}

QString GainReductionMenu::getHelpName()
{
    return QStringLiteral("GainReductionMenu");
}

void GainReductionMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    addCompactFieldRow(&m_gainReduction->Marker, 0.5f, true);
    auto *routing = new MenuButton(m_currentRow, QCoreApplication::translate("GainReductionMenu", "Routing"));
    routing->m_pressedEvents.addEvent(GainReductionMenuEvent::createEvent(this, &GainReductionMenu::onRouting));
    addColorsButtonRow({&m_gainReduction->BelowMarkerColorIndex, &m_gainReduction->OverMarkerColorIndex},
                       QCoreApplication::translate("GainReductionMenu", "Colors"));
    finishContent();
}

void GainReductionMenu::onRouting()
{
    // No field of this page stays active while the routing page is shown.
    m_activeField = nullptr;
    menuFrame->showMenuScreenAndAddToHistory(new GainReductionRoutingMenu(m_gainReduction));
}
