/*
 * Builds a numeric loudness instrument's page, titled with the instrument's label. It holds one
 * field choosing the active read-outs from the instrument's BarConfig, followed by the button row.
 */
#include "menu/loudnessnumericmenu.h"

#include "menubase/group.h"

#include "instrument/loudnessnumericinstrument.h"

#include <QCoreApplication>

LoudnessNumericMenu::LoudnessNumericMenu(LoudnessNumericInstrument *instrument) : InstrumentMenu(instrument), m_loudnessNumeric(instrument) {}

QString LoudnessNumericMenu::getTitle()
{
    return m_loudnessNumeric->getLabel();
}

QString LoudnessNumericMenu::getHelpName()
{
    return QStringLiteral("LoudnessNumericMenu");
}

void LoudnessNumericMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addActiveField(&m_loudnessNumeric->BarConfig,
                   QCoreApplication::translate("LoudnessNumericMenu", "Active Readouts"),
                   static_cast<BarConfig *>(nullptr));
    addButtonsRow(true);
    finishContent();
}
