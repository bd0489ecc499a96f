/*
 * Builds a loudness sum instrument's page in compact rows. The rows hold orientation and the
 * numeric switch, then one tolerance range per bar, then colour, active bars and the peak-hold
 * fallback time, then the buttons.
 */
#include "menu/loudnesssummenu.h"

#include "instrument/loudnesssuminstrument.h"
#include "menubase/group.h"

#include <QCoreApplication>

LoudnessSumMenu::LoudnessSumMenu(LoudnessSumInstrument *instrument) : InstrumentMenu(instrument), m_loudnessSum(instrument) {}

QString LoudnessSumMenu::getTitle()
{
    return m_loudnessSum->getLabel();
}

QString LoudnessSumMenu::getHelpName()
{
    return QStringLiteral("LoudnessSumMenu");
}

void LoudnessSumMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    addCompactFieldRow(&m_loudnessSum->BarOrientation);
    addCompactFieldRow(&m_loudnessSum->NumericOn, QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
    // An empty cell completes the first row.
    addEmptyCompactFieldRow();

    // The label is written afresh from the pattern at every build, so it
    // never nests.
    newRow();
    BarConfig *bars = m_loudnessSum->BarConfig.getObject();
    // Without a bar configuration, no tolerance rows are added.
    const int count = bars ? bars->getBarCount() : 0;
    for (int i = 0; i < count; ++i) {
        ::BarAttribute *bar = bars->barAttributeAt(i);
        // The pattern is translated at each build and takes the bar's channel label, giving for
        // example "X Tolerance Range" for a channel labelled X.
        bar->ToleranceRange.label = QCoreApplication::translate("LoudnessSumMenu", "%1 Tolerance Range")
                                        .arg(bars->getChannelLabel(i), 0, QLatin1Char(' '));
        addCompactFieldRow(&bar->ToleranceRange, false);
    }

    newRow();
    addCompactColorFieldRow(&m_loudnessSum->BarConfig);
    addCompactActiveFieldRow(&m_loudnessSum->BarConfig, QCoreApplication::translate("LoudnessSumMenu", "Active Bars"),
                             static_cast<BarConfig *>(nullptr));
    // Without bars, an empty cell stands in for the fallback time so the row keeps its places.
    if (bars)
        addCompactFieldRow(&bars->PeakholdFallbackTime);
    else
        addEmptyCompactFieldRow();
    addButtonsRow(false);
    finishContent();
}
