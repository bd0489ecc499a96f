/*
 * Builds the needle meter's settings page. It lays out three rows of compact fields, each padded
 * to its cell count, then an optional British peak threshold row and the buttons row. show first
 * calls validateSettings on the instrument and only then reads the mode. Which fields appear
 * depends on the mode, on whether the instrument is stereo or digital, on whether the type switch
 * and the S gain are possible, and on the chosen peak indicator. The integration field comes from
 * ProgramMeterMenu, so both pages build it the same way.
 */
#include "menu/movingcoilmenu.h"

#include "menubase/group.h"

#include "instrument/movingcoilinstrument.h"
#include "menu/enumvalues.h"
#include "menu/programmetermenu.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <algorithm>

MovingCoilMenu::MovingCoilMenu(MovingCoilInstrument *movingCoil) : InstrumentMenu(movingCoil), m_movingCoil(movingCoil)
{
}

QString MovingCoilMenu::getTitle()
{
    return m_movingCoil->getLabel();
}

QString MovingCoilMenu::getHelpName()
{
    return QStringLiteral("MovingCoilMenu");
}

bool MovingCoilMenu::isPageValid()
{
    // The page is always valid: onSave runs here, but its result is ignored.
    onSave();
    return true;
}

bool MovingCoilMenu::onBack()
{
    return onSave();
}

bool MovingCoilMenu::onSave()
{
    return true;
}

void MovingCoilMenu::addIntegrationFieldRow()
{
    ProgramMeterMenu::addIntegrationFieldRow(this, m_movingCoil);
}

void MovingCoilMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // This runs before any value is read, so the mode, the scale and the possible lists below all
    // see the corrected settings.
    m_movingCoil->validateSettings();
    const int mode = m_movingCoil->MovingCoilMode.getValue();
    BarConfig *ppm = m_movingCoil->getPpmBarConfig();
    const QString on = QCoreApplication::translate("Menu", "on");
    const QString off = QCoreApplication::translate("Menu", "off");

    newRow();
    // cells counts the fields placed so that padCompactFieldRow can fill the rest of the row. The
    // mode field is always the first one; a stereo PPM row, for example, holds mode, scale and
    // arrangement, giving cells 3.
    int cells = 1;
    addCompactFieldRow(&m_movingCoil->MovingCoilMode, true);
    // A loudness mode shows no scale here and no headroom in the next row.
    if (mode != MovingCoilModeLoudness) {
        addCompactScaleFieldRow(&ppm->Scale, m_movingCoil->getPossibleScales(), true);
        ++cells;
    }
    if (m_movingCoil->isStereo()) {
        addCompactFieldRow(&m_movingCoil->MovingCoilArrangement,
                           enumValues<MovingCoilArrangement>(m_movingCoil->getPossibleArrangements()));
        ++cells;
    }
    padCompactFieldRow(cells);

    newRow();
    cells = 0;
    if (m_movingCoil->isDigital() && mode != MovingCoilModeLoudness) {
        // The shared Headroom attribute of the PPM bar config is relabelled on each build before
        // it is added.
        ppm->Headroom.label = QCoreApplication::translate("ProgramMeterMenu", "Headroom Ref");
        addCompactFieldRow(&ppm->Headroom, false);
        ++cells;
    }
    if (m_movingCoil->isTypeSwitchPossible()) {
        addCompactFieldRow(&m_movingCoil->MovingCoilType,
                           enumValues<MovingCoilType>(m_movingCoil->getPossibleTypes()), true);
        ++cells;
    }
    if (mode == MovingCoilModePpm) {
        addIntegrationFieldRow();
        ++cells;
    } else if (mode == MovingCoilModeVu) {
        addCompactFieldRow(&m_movingCoil->VuLead, false);
        ++cells;
    }
    padCompactFieldRow(cells);

    new SubtitleWithoutText(m_mainList);
    newRow();
    // The count starts at 2 for the peak indicator and numeric fields, which this row always has;
    // the sum/difference field makes it 3.
    cells = 2;
    if (m_movingCoil->isSGainPossible()) {
        addCompactFieldRow(&m_movingCoil->SumDiffMode);
        ++cells;
    }
    addCompactFieldRow(&m_movingCoil->MovingCoilPeakIndicator,
                       enumValues<MovingCoilPeakIndicator>(m_movingCoil->getPossiblePeakIndicators()), true);
    addCompactFieldRow(&m_movingCoil->NumericEnabled, on, off);
    padCompactFieldRow(cells);

    // The threshold row appears only while the British peak indicator is selected.
    if (m_movingCoil->MovingCoilPeakIndicator.getValue() == MovingCoilPeakIndicatorBrPeak)
        addBritishPeakRow();
    addButtonsRow(true);
    finishContent();
}

// The British scales of type IIa read the threshold in their own marks
// (4 to 7); every other scale in dB from 0 to 12.
void MovingCoilMenu::addBritishPeakRow()
{
    newRow();
    NumericAttribute<float> &threshold = m_movingCoil->BritishPeakThreshold;
    if (m_movingCoil->getPpmBarConfig()->Scale.getValue().contains(QLatin1String("British2a"))) {
        threshold.minimum = 4.0f;
        threshold.maximum = 7.0f;
        threshold.unit = QString();
    } else {
        threshold.minimum = 0.0f;
        threshold.maximum = 12.0f;
        threshold.unit = QStringLiteral("dB");
    }
    // The value is clamped after the range is set. Switching from a dB scale to a British2a scale,
    // for example, moves 10 down to 7 and 2 up to 4.
    threshold.value = std::clamp(threshold.value, threshold.minimum, threshold.maximum);
    // The threshold and the two empty fields give this row three cells.
    addCompactFieldRow(&threshold, 0.25f, true);
    addEmptyCompactFieldRow();
    addEmptyCompactFieldRow();
}
