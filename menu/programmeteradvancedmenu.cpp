/*
 * Builds the program meter's advanced page as one row of three compact cells. The first cell is
 * the DC filter for a digital meter that is not true-peak, or the analogue true-peak over for an
 * analogue meter outside an SPL-loudness group. The scale marker follows, and empty cells fill the
 * rest of the row.
 */
#include "menu/programmeteradvancedmenu.h"

#include "menubase/group.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/meterscale.h"
#include "instrument/meterscalelookup.h"
#include "instrument/programmeterinstrument.h"

#include <QCoreApplication>

ProgramMeterAdvancedMenu::ProgramMeterAdvancedMenu(ProgramMeterInstrument *programMeter)
    : InstrumentMenu(programMeter), m_programMeter(programMeter)
{
}

QString ProgramMeterAdvancedMenu::getTitle()
{
    return m_programMeter->getLabel();
}

QString ProgramMeterAdvancedMenu::getHelpName()
{
    return QStringLiteral("ProgramMeterAdvancedMenu");
}

void ProgramMeterAdvancedMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    BarConfig *ppm = m_programMeter->getPpmBarConfig();
    int cells = 0;
    if (m_programMeter->isDigital()) {
        if (!m_programMeter->isTruepeak()) {
            addCompactFieldRow(&ppm->DcFilter);
            ++cells;
        }
    } else {
        AudioGroup *group = m_programMeter->getAudioGroup();
        if (!group || !group->isSplLoudnessType()) {
            addCompactFieldRow(&m_programMeter->AnalogTruepeakOver, QCoreApplication::translate("Menu", "on"),
                               QCoreApplication::translate("Menu", "off"));
            ++cells;
        }
    }
    // The marker's unit is taken from the current scale on every show, so a scale changed on the
    // main page reaches the marker field.
    ppm->Scalemarker.unit = findMeterScale(ppm->Scale.getValue())->getUnit();
    addCompactFieldRow(&ppm->Scalemarker, 0.5f, true);
    // The first increment counts the scale marker, so one field before it leaves one empty cell
    // and none leaves two.
    for (++cells; cells < 3; ++cells)
        addEmptyCompactFieldRow();
    finishContent();
}
