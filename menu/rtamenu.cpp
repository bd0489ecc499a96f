/*
 * Builds the real-time analyser's settings page in one pass of show(): two rows of compact fields
 * under a general subtitle with a colours button, then the instrument's initial settings in two
 * more rows. Each field goes into the row last opened by newRow(), so the order of the calls sets
 * where it sits on screen, and finishContent() closes the build.
 */
#include "menu/rtamenu.h"

#include "menubase/group.h"

#include "config/instrumentgroup/audiogroup.h"
#include "instrument/rtainstrument.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

RtaMenu::RtaMenu(RtaInstrument *instrument) : InstrumentMenu(instrument), m_rta(instrument) {}

QString RtaMenu::getTitle()
{
    return m_rta->getLabel();
}

QString RtaMenu::getHelpName()
{
    return QStringLiteral("RtaMenu");
}

void RtaMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(QCoreApplication::translate("RtaMenu", "General Settings"));
    newRow();
    addCompactFieldRow(&m_rta->Filter);
    addCompactFieldRow(&m_rta->HighpassFilter, QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
    addCompactFieldRow(&m_rta->WeightingFilter);
    newRow();
    addCompactFieldRow(&m_rta->BarOrganization);
    addCompactFieldRow(&m_rta->PeakholdFallbackTime);
    addColorsButtonRow({&m_rta->BarOverColorIndex, &m_rta->BarNormalColorIndex, &m_rta->BarBackgroundColorIndex},
                       QCoreApplication::translate("RtaMenu", "Bar Colors"));

    new Subtitle(m_mainList, getInitialInstrumentSettingsText());
    newRow();
    AudioGroup *group = m_rta->getAudioGroup();
    const std::vector<ChannelCombination> &combinations = m_rta->channelCombinations();
    // The input choice appears only when the instrument has an audio group and more than one
    // channel combination to pick from; otherwise an expanding spacer takes its place in the row.
    if (group && combinations.size() > 1)
        addCompactFieldRow(group, &m_rta->InputIndex, combinations);
    else
        new ExpandingSpacer(m_currentRow);
    addCompactFieldRow(&m_rta->Resolution);
    addCompactFieldRow(&m_rta->Range);
    newRow();
    addCompactFieldRow(&m_rta->Ballistics);
    addCompactFieldRow(&m_rta->Settings, 3.0f, true);
    new ExpandingSpacer(m_currentRow);
    addButtonsRow(false);
    finishContent();
}
