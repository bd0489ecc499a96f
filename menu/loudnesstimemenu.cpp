/*
 * Builds the Time & Gate page for an audio group's loudness type and keeps the page's on/off gate
 * choices in step with the type's numeric gate values. show lays out the momentary integration
 * field and, unless the group is multichannel and not single, the short-term weighting time and
 * the two gates, whose form addGateFields picks from the type's gate edit mode. In the on/off mode
 * the two EnumAttribute members are set from the type on each build and written back as numbers by
 * onBack, which onSave also calls; the other modes edit the type's fields directly. isPageValid
 * holds only while the four integrated-time parts sum to more than zero.
 */
#include "menu/loudnesstimemenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "datamodel/enumitems.h"
#include "menu/integrationlistmenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <limits>

namespace {

// The values written back for a switched-on gate in the on/off mode: -70 for silence and -10 for
// relative, matching the labels of the item lists below.
const float silenceGateOn = -70.0f;
const float relativeGateOn = -10.0f;
// A switched-off gate is stored as negative infinity; isSwitchedOff compares for exactly this
// value, so any finite number, however low, counts as on.
const float switchedOff = -std::numeric_limits<float>::infinity();

// How the type lets its gates be edited.
enum GateEditMode { GatesFixed, GatesNumeric, GatesOnOff };

// Value, key name and translatable label of each relative-gate choice, registered under
// RelativeGate by initLoudnessTimeMenuDefines.
const EnumItemRecord<RelativeGate> relativeGateItems[] = {
    {RelativeGateOff, "RelativeGateOff", QT_TRANSLATE_NOOP("SettingsRelativeGate", "Off")},
    {RelativeGate10db, "RelativeGate10db", QT_TRANSLATE_NOOP("SettingsRelativeGate", "-10 LU")},
};

// The label of SilenceGate70db given here is replaced on each show by the LUFS or LKFS form,
// depending on the loudness type.
const EnumItemRecord<SilenceGate> silenceGateItems[] = {
    {SilenceGateOff, "SilenceGateOff", QT_TRANSLATE_NOOP("SettingsSilenceGate", "Off")},
    {SilenceGate70db, "SilenceGate70db", QT_TRANSLATE_NOOP("SettingsSilenceGate", "-70 LUFS")},
};

bool isSwitchedOff(float value)
{
    return value == switchedOff;
}

// Pads the current row with empty compact fields from usedCells up to compactFieldsPerRow; with
// usedCells 1 and a row width of 3, two empty fields are added, and with usedCells at or above the
// width none are.
void fillRow(MenuScreen *screen, int usedCells)
{
    for (int i = usedCells; i < compactFieldsPerRow; ++i)
        screen->addEmptyCompactFieldRow();
}

} // namespace

// Must run before any LoudnessTimeMenu is built, since the constructor asks enumItems for these
// two lists.
void initLoudnessTimeMenuDefines()
{
    addEnumItems(relativeGateItems, "RelativeGate");
    addEnumItems(silenceGateItems, "SilenceGate");
}

LoudnessTimeMenu::LoudnessTimeMenu(AudioGroup *group) : LoudnessBaseMenu(group)
{
    // Both choices default to a switched-on gate; their real values are taken from the type in
    // addGateFields each time the gates are shown in the on/off mode. The relative choice gets a
    // key name, the silence choice an empty one.
    m_relativeGateChoice.init(nullptr, QStringLiteral("RelativeGate"), QT_TRANSLATE_NOOP("Settings", "Relative Gate"),
                              enumItems<::RelativeGate>(), RelativeGate10db);
    m_silenceGateChoice.init(nullptr, QString(), QT_TRANSLATE_NOOP("Settings", "Silence Gate"),
                             enumItems<::SilenceGate>(),
                             SilenceGate70db);
}

QString LoudnessTimeMenu::getTitle()
{
    return tr("Time & Gate");
}

QString LoudnessTimeMenu::getHelpName()
{
    return QStringLiteral("LoudnessTimeMenu");
}

MenuButton *LoudnessTimeMenu::addIntegrationField(MenuScreen *screen,
                                                  EnumAttribute<::MomentaryIntegrationTime> *attribute,
                                                  const std::vector<int> &values)
{
    // The label follows the current value: values up to IntegrationListMenu::lastIirValue get the
    // short label Integration, larger ones Integration Time. It is assigned on the attribute
    // itself, so other screens using it see the same label.
    attribute->label = int(attribute->getValue()) <= IntegrationListMenu::lastIirValue
        ? QT_TRANSLATE_NOOP("Settings", "Integration")
        : QT_TRANSLATE_NOOP("Settings", "Integration Time");
    // Static and given the screen explicitly, so any MenuScreen can add this field; the list
    // writes the chosen value to the attribute, and init is told whether this attribute is the
    // screen's active field.
    auto *list = new IntegrationListMenu(screen->m_currentRow, screen->m_detailContent, attribute->getLabel(), values,
                                         screen, attribute);
    MenuButton *button = list->init(screen->m_activeField == attribute, false);
    // Choosing the button again closes its field; it joins the screen's radio group with the other
    // field buttons.
    button->m_reselectClosesField = true;
    screen->m_radioGroup->addButton(button);
    return button;
}

void LoudnessTimeMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The detail area is cleared and given a fresh vertical layout on each build, so a rebuild
    // does not stack old detail content.
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // A type that is not a LoudnessLoudnessType gets an empty page: only the spacer below is
    // added.
    auto *type = dynamic_cast<LoudnessLoudnessType *>(getLoudnessType());
    if (type) {
        // The item list is shared: the label stays until the next build.
        for (const auto &item : enumItems<::SilenceGate>()) {
            // An EBU type shows the gate as LUFS, any other loudness type as LKFS.
            if (item->getValue() == SilenceGate70db)
                item->setLabel(dynamic_cast<EbuLoudnessType *>(type)
                                   ? QT_TRANSLATE_NOOP("SettingsSilenceGate", "-70 LUFS")
                                   : QT_TRANSLATE_NOOP("SettingsSilenceGate", "-70 LKFS"));
        }
        setMainSubtitle(tr("Momentary"));
        newRow();
        // The field is disabled unless the type is customizable; fillRow then pads the row after
        // this one field.
        addIntegrationField(this, &type->MomentaryIntegrationTime, type->getPossibleMomentaryIntegrationTimes())
            ->m_enabled = type->isCustomizable();
        fillRow(this, 1);
        // A variable multichannel group measures only the momentary loudness.
        if (!(m_audioGroup->isMultichannel() && !m_audioGroup->isSingle())) {
            new Subtitle(m_mainList, tr("Short"));
            newRow();
            // The short-term time stays editable when either the whole type is customizable or the
            // type allows this one time to be edited.
            addCompactFieldRow(&type->ShortWeightingTime, false)->m_enabled =
                type->isCustomizable() || type->isShortTimeEditable();
            fillRow(this, 1);
            new Subtitle(m_mainList, tr("Integrated"));
            newRow();
            // Adds the two gate fields for the type's mode; the empty field after them completes
            // the row.
            addGateFields(type->getGateEditMode());
            addEmptyCompactFieldRow();
            newRow();
        }
    }
    // The spacer takes the remaining height; layout and repaint run here so the widgets added
    // above are placed and drawn.
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
}

void LoudnessTimeMenu::addGateFields(int gateEditMode)
{
    // Called only from show after its dynamic_cast succeeded, so the type is a
    // LoudnessLoudnessType here.
    auto *type = static_cast<LoudnessLoudnessType *>(getLoudnessType());
    switch (gateEditMode) {
    case GatesNumeric:
    case GatesFixed: {
        // Fixed and numeric modes share the type's two number fields; only numeric mode enables
        // them, so a fixed gate is shown but cannot be changed.
        const bool editable = gateEditMode == GatesNumeric;
        addCompactFieldRow(&type->SilenceGate, 0.5f, true)->m_enabled = editable;
        addCompactFieldRow(&type->RelativeGate, 0.5f, true)->m_enabled = editable;
        break;
    }
    case GatesOnOff:
        // The page's choices are reset from the type on each build: exactly negative infinity
        // means Off, any other value On, e.g. a stored -65 shows as On and is written back as -70
        // by onBack.
        m_silenceGateChoice.setValue(isSwitchedOff(type->SilenceGate.value) ? SilenceGateOff : SilenceGate70db);
        addCompactFieldRow<::SilenceGate>(&m_silenceGateChoice);
        m_relativeGateChoice.setValue(isSwitchedOff(type->RelativeGate.value) ? RelativeGateOff : RelativeGate10db);
        addCompactFieldRow<::RelativeGate>(&m_relativeGateChoice);
        break;
    // Any other mode adds no gate fields.
    default:
        break;
    }
}

bool LoudnessTimeMenu::isPageValid()
{
    // Other loudness types have no integrated time to check and never block leaving the page.
    const auto *type = dynamic_cast<const LoudnessLoudnessType *>(getLoudnessType());
    if (!type)
        return true;
    // Summed in 64 bits: each part is a stored number.
    const long long total = (long long)type->IntegratedIntegrationDays.value + type->IntegratedIntegrationHours.value
        + type->IntegratedIntegrationMinutes.value + type->IntegratedIntegrationSeconds.value;
    // E.g. 0 days, 0 hours, 0 minutes and 0 seconds give 0 and the page is invalid; a single
    // second is enough to pass.
    return total > 0;
}

bool LoudnessTimeMenu::onBack()
{
    auto *type = dynamic_cast<LoudnessLoudnessType *>(getLoudnessType());
    // Only the on/off mode has page-side copies to write back; every other case leaves the type
    // untouched and allows leaving.
    if (!type || type->getGateEditMode() != GatesOnOff)
        return true;
    // Off becomes negative infinity and On the fixed -70 or -10, so a finite value other than
    // these is replaced once the page is left.
    type->SilenceGate.value = m_silenceGateChoice.getValue() == SilenceGateOff ? switchedOff : silenceGateOn;
    type->RelativeGate.value = m_relativeGateChoice.getValue() == RelativeGateOff ? switchedOff : relativeGateOn;
    return true;
}

bool LoudnessTimeMenu::onSave()
{
    // Save writes the same gate values as Back and allows leaving in every case.
    return onBack();
}
