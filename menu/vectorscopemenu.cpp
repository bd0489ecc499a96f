/*
 * Builds the vectorscope's page. The top row holds AGC, grid line and a colours button. Below the
 * initial-settings subtitle comes a second row with the input choice, channel mode and grid type,
 * each shown only when the instrument or its audio group supports it.
 */
#include "menu/vectorscopemenu.h"

#include "menubase/group.h"

#include "config/instrumentgroup/audiogroup.h"
#include "instrument/vectorscopeinstrument.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

VectorscopeMenu::VectorscopeMenu(VectorscopeInstrument *instrument)
    : InstrumentMenu(instrument), m_vectorscope(instrument)
{
}

QString VectorscopeMenu::getTitle()
{
    return m_vectorscope->getLabel();
}

QString VectorscopeMenu::getHelpName()
{
    return QStringLiteral("VectorscopeMenu");
}

void VectorscopeMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    addCompactFieldRow(&m_vectorscope->Agc);
    addCompactFieldRow(&m_vectorscope->GridLine);
    addColorsButtonRow({&m_vectorscope->WaveformColorIndex, &m_vectorscope->GridColorIndex},
                       QCoreApplication::translate("VectorscopeMenu", "Colors"));

    new Subtitle(m_mainList, getInitialInstrumentSettingsText());
    newRow();
    int cells = 0;
    AudioGroup *group = m_vectorscope->getAudioGroup();
    const std::vector<ChannelCombination> &combinations = m_vectorscope->channelCombinations();
    // The input choice needs an audio group and more than one channel combination; with a single
    // combination there is nothing to choose.
    if (group && combinations.size() > 1) {
        addCompactFieldRow(group, &m_vectorscope->InputIndex, combinations);
        ++cells;
    }
    if (m_vectorscope->isFourChannelPossible()) {
        addCompactFieldRow(&m_vectorscope->ChannelMode);
        ++cells;
    }
    if (group && group->isStereo()) {
        addCompactFieldRow(&m_vectorscope->GridType);
        ++cells;
    }
    // Fills the second row up to three cells: with only the channel mode shown, cells is 1 and two
    // spacers follow.
    for (; cells < 3; ++cells)
        new ExpandingSpacer(m_currentRow);
    addButtonsRow(false);
    finishContent();
}
