/*
 * Builds the loudness range instrument's page and hands the instrument's own attributes to the
 * menu fields, so edits go straight to the instrument. The save hooks have nothing extra to write
 * and always allow leaving.
 */
#include "menu/lramenu.h"

#include "menubase/group.h"

#include "instrument/lrainstrument.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

LraMenu::LraMenu(LraInstrument *instrument) : InstrumentMenu(instrument), m_lra(instrument) {}

QString LraMenu::getTitle()
{
    return m_lra->getLabel();
}

QString LraMenu::getHelpName()
{
    return QStringLiteral("LraMenu");
}

bool LraMenu::isPageValid()
{
    // onSave writes nothing and returns true, so the page is always valid.
    onSave();
    return true;
}

bool LraMenu::onBack()
{
    return onSave();
}

bool LraMenu::onSave()
{
    return true;
}

void LraMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(&m_lra->Range, false);
    addField(&m_lra->Mode, false);
    // Classic is no design of this instrument: a stored classic shows as
    // the first choice and stays until one is chosen.
    auto *design = new EnumItemListMenu<BarDesign>(m_mainList, m_detailContent, m_lra->BarDesign.getLabel(),
                                                   {BarDesignSolid, BarDesignSegment}, this, &m_lra->BarDesign,
                                                   false, false);
    // The design list offers only solid and segment; init is told whether BarDesign is the active
    // field, and reselecting the button closes it.
    MenuButton *button = design->init(m_activeField == &m_lra->BarDesign, true);
    button->m_reselectClosesField = true;
    m_radioGroup->addButton(button);

    new Subtitle(m_mainList, QCoreApplication::translate("LraMenu", "Ranges"));
    newRow();
    addCompactFieldRow(&m_lra->ColorAssignment, true);
    // Blend mode takes one colour, the other assignments three: centre range, comfort zone and
    // warning range.
    if (m_lra->ColorAssignment.getValue() == LraColorAssignmentBlend)
        addColorsButtonRow({&m_lra->BlendColorIndex}, QCoreApplication::translate("LraMenu", "Colors"));
    else
        addColorsButtonRow({&m_lra->CenterRangeColorIndex, &m_lra->ComfortZoneColorIndex,
                            &m_lra->WarningRangeColorIndex},
                           QCoreApplication::translate("LraMenu", "Colors"));
    addEmptyCompactFieldRow();
    newRow();
    addCompactFieldRow(&m_lra->CenterRange, 0.5f, true);
    addCompactFieldRow(&m_lra->ComfortZone, 0.5f, true);
    addEmptyCompactFieldRow();
    addButtonsRow(true);
    finishContent();
}
