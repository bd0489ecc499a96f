/*
 * Builds one working attribute per channel from the loudness type's weights, edits those copies in
 * compact rows, and writes them back into the type's ChannelWeightings. The LFE channel,
 * recognised by its logical label, gets a three-way choice that maps through lfeLevels; every
 * other channel gets a number from -6 to 6 dB in steps of 0.5. show rebuilds the copies each time,
 * and writeBack runs on both Back and Save. deleteAttributes clears the active field before the
 * copies are freed.
 */
#include "menu/loudnesschannelweightingsmenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "datamodel/enumitems.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

#include <limits>

namespace {

// The range of a non-LFE weight in dB; stored values outside it are clamped both when loaded and
// when written back.
const float minimumWeight = -6.0f;
const float maximumWeight = 6.0f;
const float weightStep = 0.5f;

// The LFE channel's three weights.
struct LfeLevel
{
    LFEWeightingLevel choice;
    float weight;
};
// Off is stored as minus infinity, the other two levels as plain dB values.
const LfeLevel lfeLevels[] = {
    {LFEWeightingLevelOff, -std::numeric_limits<float>::infinity()},
    {LFEWeightingLevel0, 0.0f},
    {LFEWeightingLevel10, 10.0f},
};

// Any weight other than exactly 0 or 10, such as 3.5 or minus infinity, reads as Off; Off is
// skipped in the search and serves only as the fallback.
LFEWeightingLevel lfeChoice(float weight)
{
    for (const LfeLevel &level : lfeLevels) {
        if (level.choice != LFEWeightingLevelOff && level.weight == weight)
            return level.choice;
    }
    return LFEWeightingLevelOff;
}

// A choice missing from the table is stored as Off's minus infinity.
float lfeWeight(LFEWeightingLevel choice)
{
    for (const LfeLevel &level : lfeLevels) {
        if (level.choice == choice)
            return level.weight;
    }
    return lfeLevels[0].weight;
}

} // namespace

LoudnessChannelWeightingsMenu::LoudnessChannelWeightingsMenu(AudioGroup *group) : LoudnessBaseMenu(group) {}

LoudnessChannelWeightingsMenu::~LoudnessChannelWeightingsMenu()
{
    deleteAttributes();
}

QString LoudnessChannelWeightingsMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessChannelWeightingsMenu", "Loudness Channel Weighting");
}

QString LoudnessChannelWeightingsMenu::getHelpName()
{
    return QStringLiteral("LoudnessChannelWeightingsMenu");
}

void LoudnessChannelWeightingsMenu::deleteAttributes()
{
    // The open field may be one of the copies; it goes with them.
    for (const WorkingWeight &weight : m_attributes) {
        // Compared by pointer only; the field is cleared so m_activeField never points at a freed
        // copy.
        if (m_activeField == weight.lfe.get() || m_activeField == weight.number.get())
            m_activeField = nullptr;
    }
    m_attributes.clear();
}

void LoudnessChannelWeightingsMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    LoudnessType *type = getLoudnessType();
    ::ChannelMode *mode = m_audioGroup->getChannelMode();
    if (type && mode) {
        const std::vector<float> &weights = type->ChannelWeightings;
        const std::vector<float> standard = type->getStandardChannelWeightings();
        const int channels = m_audioGroup->getChannelCount();
        // Old copies are freed only once both type and mode are found; otherwise the previous
        // copies stay in place.
        deleteAttributes();
        for (int i = 0; i < channels; ++i) {
            // A new row opens every compactFieldsPerRow channels.
            if (i % compactFieldsPerRow == 0)
                newRow();
            const QString label = QString::fromLatin1(mode->getLogicalChannelLabel(i));
            // Channels beyond the standard list default to 0 dB.
            const float standardWeight = size_t(i) < standard.size() ? standard[size_t(i)] : 0.0f;
            // A list shorter than the channels shows the standard weight and
            // is never written past its end.
            const float weight = size_t(i) < weights.size() ? weights[size_t(i)] : standardWeight;
            WorkingWeight working;
            MenuButton *button = nullptr;
            if (label == QLatin1String("LFE")) {
                working.lfe = std::make_unique<EnumAttribute<LFEWeightingLevel>>();
                // The initial choice goes through lfeChoice, so any stored LFE weight other than 0
                // or 10 shows as Off.
                working.lfe->init(nullptr, QString(), label, enumItems<LFEWeightingLevel>(), lfeChoice(weight));
                button = addCompactFieldRow<LFEWeightingLevel>(working.lfe.get());
            } else {
                working.number = std::make_unique<NumericAttribute<float>>();
                // The stored weight is clamped into -6..6. Minus infinity becomes -6, since off
                // isn't allowed here, and NaN becomes the standard weight; 8.0, for example, shows
                // as 6. The standard weight is also the field's default.
                working.number->init(nullptr, QString(), label,
                                     boundedWeighting(weight, minimumWeight, maximumWeight, false, standardWeight),
                                     minimumWeight, maximumWeight, standardWeight, QStringLiteral("dB"));
                button = addCompactFieldRow(working.number.get(), weightStep, true);
            }
            // Every channel gets a field, but only a customizable type lets it be changed.
            button->m_enabled = type->isCustomizable();
            m_attributes.push_back(std::move(working));
        }
        padCompactFieldRow(channels);
    }
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
}

void LoudnessChannelWeightingsMenu::writeBack()
{
    LoudnessType *type = getLoudnessType();
    if (!type)
        return;
    std::vector<float> &weights = type->ChannelWeightings;
    // Stops at the shorter of the copies and the stored list, so the type's list is never grown or
    // written past its end.
    for (size_t i = 0; i < m_attributes.size() && i < weights.size(); ++i) {
        const WorkingWeight &working = m_attributes[i];
        // An LFE choice maps back through lfeLevels; a number is clamped again, with its default
        // as the fallback for NaN.
        if (working.lfe)
            weights[i] = lfeWeight(working.lfe->getValue());
        else if (working.number)
            weights[i] = boundedWeighting(working.number->value, minimumWeight, maximumWeight, false,
                                          working.number->defaultValue);
    }
}

bool LoudnessChannelWeightingsMenu::onBack()
{
    // Back and Save both write the copies into the type before leaving.
    writeBack();
    return true;
}

bool LoudnessChannelWeightingsMenu::onSave()
{
    writeBack();
    return true;
}
