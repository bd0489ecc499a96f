/*
 * Builds the loudness radar's page. The instrument mode field comes first, then two headed blocks
 * of compact rows of three cells, then a row of buttons. Empty cells pad the rows that hold only
 * two fields.
 */
#include "menu/radarmenu.h"

#include "menubase/group.h"

#include "instrument/radarinstrument.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

RadarMenu::RadarMenu(RadarInstrument *instrument) : InstrumentMenu(instrument), m_radar(instrument) {}

QString RadarMenu::getTitle()
{
    return m_radar->getLabel();
}

QString RadarMenu::getHelpName()
{
    return QStringLiteral("RadarMenu");
}

void RadarMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(&m_radar->InstrumentMode, false);
    new Subtitle(m_mainList, QCoreApplication::translate("RadarMenu", "Descriptor Settings"));
    newRow();
    addCompactFieldRow(&m_radar->SlidingLoudness);
    addCompactFieldRow(&m_radar->LoudnessMax);
    // The empty cell keeps the two fields in the first and second columns, in line with the block
    // below.
    addEmptyCompactFieldRow();
    new Subtitle(m_mainList, QCoreApplication::translate("RadarMenu", "Radar Settings"));
    newRow();
    addCompactFieldRow(&m_radar->Descriptor1);
    addCompactFieldRow(&m_radar->Descriptor2);
    addCompactFieldRow(&m_radar->Speed);
    newRow();
    addCompactFieldRow(&m_radar->Resolution);
    addCompactFieldRow(&m_radar->LowLevelBelow, false);
    addEmptyCompactFieldRow();
    addButtonsRow(false);
    finishContent();
}
