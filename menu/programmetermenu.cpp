/*
 * Builds the program meter's main page and the list editor for its track layouts. show() runs
 * prepare() first, which brings the integration time and the bar style in line with the scale and
 * the design. It then lays out compact rows of three cells: orientation, bar style and track
 * layout, then design, numeric type and spot correlator, then the PPM and loudness blocks.
 * m_initialScale, read when the page is made, lets prepare() tell a scale chosen since then from
 * the one the page opened with. The Advanced Settings button opens ProgramMeterAdvancedMenu on the
 * same instrument.
 */
#include "menu/programmetermenu.h"

#include "menubase/group.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "menu/enumvalues.h"
#include "menu/programmeteradvancedmenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuitemlist.h"
#include "menubase/menumetrics.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The track layouts the group's channel mode offers; choosing one sets it
// on the instrument without rebuilding the page.
class TrackLayoutListMenu : public MenuItemList
{
public:
    // The list is headed with the TrackLayout attribute's label and keeps its own copy of the
    // layout pointers.
    TrackLayoutListMenu(Group *parent, Widget *detail, const std::vector<TrackLayout *> &layouts,
                        ProgramMeterMenu *page, ProgramMeterInstrument *instrument)
        : MenuItemList(parent, detail, instrument->TrackLayout.getLabel()),
          m_layouts(layouts),
          m_page(page),
          m_instrument(instrument)
    {
    }

    int getItemCount() override { return int(m_layouts.size()); }
    QString getItemText(int i) override
    {
        // An index outside the list gives an empty text rather than reading past the vector.
        if (i < 0 || i >= getItemCount())
            return QString();
        return m_layouts[size_t(i)]->name.getValue();
    }
    QString getButtonText(int i) override { return ProgramMeterMenu::tr("Track Layout") + QLatin1Char('\n') + getItemText(i); }
    int getCurrentIndex() override
    {
        // Matches by pointer identity; -1 when the instrument's layout is not one the group's
        // channel mode offers, so no item shows as current.
        const auto found = std::find(m_layouts.begin(), m_layouts.end(), m_instrument->getTrackLayout());
        return found == m_layouts.end() ? -1 : int(found - m_layouts.begin());
    }
    void select(int i) override
    {
        // An index outside the list sets a null layout.
        m_instrument->setTrackLayout(i >= 0 && i < getItemCount() ? m_layouts[size_t(i)] : nullptr);
    }
    void setActiveField() override { m_page->m_activeField = &m_instrument->TrackLayout; }
    void updateSubtitle() override
    {
        // m_label is the heading the constructor took from the TrackLayout attribute.
        m_page->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(m_label));
    }

    std::vector<TrackLayout *> m_layouts;
    ProgramMeterMenu *m_page;
    ProgramMeterInstrument *m_instrument;
};

} // namespace

// The scale is captured once per page object, so rebuilds of the same page still compare against
// the scale it opened with.
ProgramMeterMenu::ProgramMeterMenu(ProgramMeterInstrument *programMeter)
    : InstrumentMenu(programMeter),
      m_programMeter(programMeter),
      m_initialScale(programMeter->getPpmBarConfig()->Scale.getValue())
{
}

QString ProgramMeterMenu::getTitle()
{
    return m_programMeter->getLabel();
}

QString ProgramMeterMenu::getHelpName()
{
    return QStringLiteral("ProgramMeterMenu");
}

QString ProgramMeterMenu::getFieldHelpName(Attribute *field)
{
    // The scale field's help topic is split by domain, e.g. "Digital" or "Analog" followed by the
    // field's key.
    if (field == &m_programMeter->getPpmBarConfig()->Scale)
        return (m_programMeter->isDigital() ? QStringLiteral("Digital") : QStringLiteral("Analog")) + field->key;
    return MenuScreen::getFieldHelpName(field);
}

// Settings that follow the scale and the design, brought in line before
// any field is built, on every build.
void ProgramMeterMenu::prepare()
{
    BarConfig *ppm = m_programMeter->getPpmBarConfig();
    const MeterScale *scale = findMeterScale(ppm->Scale.getValue());
    // On the first show the two scales match and the stored time is kept. After a change, the
    // scale's default is stored when allowed; else the first allowed time is stored, and nothing
    // changes when none is allowed.
    if (ppm->Scale.getValue() != m_initialScale) {
        // Only a time the scale allows is stored: a scale file whose default
        // is not among its own times gets its first one.
        const std::vector<IntegrationTime> possible =
            enumValues<IntegrationTime>(ProgramMeterInstrument::getPossibleIntegrationTimes(m_programMeter));
        const auto wanted = IntegrationTime(scale->getDefaultIntegrationTime());
        if (std::find(possible.begin(), possible.end(), wanted) != possible.end())
            ppm->IntegrationTime.setValue(wanted);
        else if (!possible.empty())
            ppm->IntegrationTime.setValue(possible.front());
    }
    // The headroom field is renamed when the scale computes its headroom bar from the preset
    // headroom.
    ppm->Headroom.label =
        scale->isHeadroomBarCalcUseVariOnPresetHeadroom() ? tr("Headroom Ref") : tr("Headroom");
    const int style = m_programMeter->BarStyle.getValue();
    // The classic design only takes the two-block styles; any other stored style is reset to two
    // blocks horizontal.
    if (m_programMeter->BarDesign.getValue() == BarDesignClassic && style != BarStyleTwoBlocksHorizontal
        && style != BarStyleTwoBlocksVertical)
        m_programMeter->BarStyle.setValue(BarStyleTwoBlocksHorizontal);
}

void ProgramMeterMenu::show()
{
    // Runs before any field is built so that the fields show the adjusted values.
    prepare();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The column has room for seven rows and two headings (155 pixels at
    // 480 x 272, 149 at 272 x 480): a last row of its own for the numeric
    // read-out, the spot correlator and the keys lay below the window or
    // under the detail column's editors. The two fields take the empty cells
    // beside the bar style instead and the keys the local toolbar, so that
    // every other field keeps its place.
    addButtonsToolbarButton();

    newRow();
    addCompactFieldRow(&m_programMeter->BarOrientation);
    addBarStyleFieldRow();
    AudioGroup *group = m_programMeter->getAudioGroup();
    // Without a group, the empty list leads to an empty cell, which keeps the row at three cells.
    const std::vector<TrackLayout *> layouts = group ? group->getPossibleTrackLayouts() : std::vector<TrackLayout *>();
    if (layouts.empty())
        addEmptyCompactFieldRow();
    else
        addTrackLayoutField(m_currentRow, layouts);

    newRow();
    // Only the solid and segment values are passed to the design field.
    addCompactFieldRow(&m_programMeter->BarDesign, {BarDesignSolid, BarDesignSegment}, true);
    addCompactFieldRow(&m_programMeter->NumericType,
                       enumValues<NumericType>(ProgramMeterInstrument::getPossibleNumericTypes()));
    addSpotField();

    addPpmBlock();
    addLoudnessBlock();
    finishContent();
}

void ProgramMeterMenu::addPpmBlock()
{
    BarConfig *ppm = m_programMeter->getPpmBarConfig();
    const MeterScale *scale = findMeterScale(ppm->Scale.getValue());
    const bool truePeak = m_programMeter->isTruepeak();
    const bool digital = m_programMeter->isDigital();
    const bool classic = m_programMeter->BarDesign.getValue() == BarDesignClassic;
    // True-peak wins over the domain for the heading.
    new Subtitle(m_mainList, truePeak ? tr("PPM Truepeak")
                                      : (digital ? tr("PPM Digital") : tr("PPM Analog")));

    newRow();
    // The scale list is filtered by domain: 1 for digital, 0 for analogue.
    addCompactScaleFieldRow(&ppm->Scale, meterScaleManagerInstance.getScaleNamesForDomain(digital ? 1 : 0), true);
    // A true-peak meter has no integration field; the empty cell keeps the Advanced button in the
    // third column.
    if (truePeak)
        addEmptyCompactFieldRow();
    else
        addIntegrationFieldRow(this, m_programMeter);
    addAdvancedButton();

    newRow();
    addCompactColorFieldRow(&m_programMeter->PpmBarConfig);
    // The null limit lets the PPM bars be switched without regard to another bar.
    addCompactActiveFieldRow(&m_programMeter->PpmBarConfig, tr("Active Bars"),
                             static_cast<BarConfig *>(nullptr));
    // Classic design has no peak-hold fallback field here.
    if (classic)
        addEmptyCompactFieldRow();
    else
        addCompactFieldRow(&ppm->PeakholdFallbackTime);

    newRow();
    int cells = 0;
    // The digital branch always fills exactly three cells: headroom or an empty cell, the
    // operation area, and the lead or an empty cell. It returns before the wrapping below.
    if (digital) {
        if (truePeak || scale->isAllowPresetHeadroomChange())
            addCompactFieldRow(&ppm->Headroom, false);
        else
            addEmptyCompactFieldRow();
        addCompactFieldRow(&ppm->OperationIndicatorArea, false);
        addPpmLeadField();
        return;
    }
    // More than three fields wrap into a second row.
    auto nextCell = [this, &cells] {
        if (cells > 0 && cells % compactFieldsPerRow == 0)
            newRow();
        ++cells;
    };
    // For example, an analogue VU meter whose scale corrects for reference places headroom, NHK
    // reference, operation area and VU lead. That is four fields, so the fourth starts a second
    // row.
    if (scale->isCorrectForReference()) {
        nextCell();
        addCompactFieldRow(&ppm->Headroom, false);
        nextCell();
        addCompactFieldRow(&ppm->NhkReference, false);
    }
    nextCell();
    addCompactFieldRow(&ppm->OperationIndicatorArea, false);
    if (m_programMeter->isVu()) {
        nextCell();
        addCompactFieldRow(&m_programMeter->VuLead, false);
    }
    // The count of fields placed lets the last row be filled out to full width.
    padCompactFieldRow(cells);
}

void ProgramMeterMenu::addLoudnessBlock()
{
    BarConfig *ppm = m_programMeter->getPpmBarConfig();
    BarConfig *loudness = m_programMeter->getLoudnessBarConfig();
    DataAttribute<BarConfig> *attribute = m_programMeter->getLoudnessBarConfigAttribute();
    const bool classic = m_programMeter->BarDesign.getValue() == BarDesignClassic;
    // In the "PPM Bar" arrangement a loudness bar can be switched alone only
    // where its channel's PPM bar shows.
    BarConfig *limit = m_programMeter->BarStyle.getValue() == BarStylePpmBar ? ppm : nullptr;
    new Subtitle(m_mainList, tr("Loudness"));
    newRow();
    addCompactColorFieldRow(attribute);
    addCompactActiveFieldRow(attribute, tr("Active Bars"), limit);
    // The cell is left empty when the instrument has no loudness bar config, so the null pointer
    // is never dereferenced.
    if (classic || !loudness)
        addEmptyCompactFieldRow();
    else
        addCompactFieldRow(&loudness->PeakholdFallbackTime);
    newRow();
    if (loudness)
        addCompactFieldRow(&loudness->OperationIndicatorArea, false);
    else
        addEmptyCompactFieldRow();
    // The second loudness row holds one field, counted here.
    padCompactFieldRow(1);
}

void ProgramMeterMenu::addBarStyleFieldRow()
{
    // The styles offered are those the instrument reports as possible for itself.
    addCompactFieldRow(&m_programMeter->BarStyle,
                       enumValues<BarStyle>(ProgramMeterInstrument::getPossibleBarStyles(m_programMeter)), true);
}

void ProgramMeterMenu::addTrackLayoutField(Group *row, const std::vector<TrackLayout *> &layouts)
{
    // The list is built into the given row, with its editor in the detail column.
    auto *editor = new TrackLayoutListMenu(row, m_detailContent, layouts, this, m_programMeter);
    MenuButton *button = editor->init(false, false);
    button->m_reselectClosesField = true;
    // The button joins the page's radio group with the other field buttons.
    m_radioGroup->addButton(button);
}

MenuButton *ProgramMeterMenu::addIntegrationFieldRow(MenuScreen *page, ProgramMeterInstrument *instrument)
{
    // Static, so another page can place the same field by passing itself as the page.
    return page->addCompactFieldRow(
        &instrument->getPpmBarConfig()->IntegrationTime,
        enumValues<IntegrationTime>(ProgramMeterInstrument::getPossibleIntegrationTimes(instrument)));
}

void ProgramMeterMenu::addPpmLeadField()
{
    if (m_programMeter->isVu())
        addCompactFieldRow(&m_programMeter->VuLead, false);
    else
        addEmptyCompactFieldRow();
}

void ProgramMeterMenu::addSpotField()
{
    // The spot correlator is offered only for a stereo meter not in classic design; otherwise an
    // empty cell holds its place.
    if (m_programMeter->isStereo() && m_programMeter->BarDesign.getValue() != BarDesignClassic)
        addCompactFieldRow(&m_programMeter->SpotCorrelatorEnabled, QCoreApplication::translate("Menu", "on"),
                           QCoreApplication::translate("Menu", "off"));
    else
        addEmptyCompactFieldRow();
}

void ProgramMeterMenu::addAdvancedButton()
{
    // Placed in the current row, as the third cell after scale and integration.
    auto *button = new MenuButton(m_currentRow, tr("Advanced\nSettings"));
    button->m_pressedEvents.addEvent(
        ProgramMeterMenuEvent::createEvent(this, &ProgramMeterMenu::onAdvancedSettings));
}

void ProgramMeterMenu::onAdvancedSettings()
{
    // Clears the active field before leaving, so no field of this page stays marked active while
    // the advanced page shows.
    m_activeField = nullptr;
    menuFrame->showMenuScreenAndAddToHistory(new ProgramMeterAdvancedMenu(m_programMeter));
}
