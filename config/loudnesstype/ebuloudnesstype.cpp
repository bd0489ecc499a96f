/*
 * Binds the EBU row of the standards table to its type, passes menu building to the installed
 * LoudnessMenuFields and tests whether the current settings match EBU mode.
 */
#include "config/loudnesstype/ebuloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

namespace {

// The scales of EBU mode.
const char *const ebuModeScales[] = {"Ebu3", "Ebu18abs", "Ebu18", "Ebu9abs", "Ebu9"};

} // namespace

EbuLoudnessType::EbuLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group, Standard::Ebu) {}

EbuLoudnessType::~EbuLoudnessType() = default;

void EbuLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addEbuFields(this, menu);
}

bool EbuLoudnessType::isEbuMode() const
{
    // Weightings that differ from the standard set, or a target other than -23, end the test at
    // once.
    if (!hasStandardChannelWeightings() || TargetLevel.value != -23)
        return false;
    bool ebuScale = false;
    // Any of the five names counts, so "Ebu18abs" passes and "ATSC0" fails.
    for (const char *scale : ebuModeScales)
        ebuScale = ebuScale || ScaleName.getValue() == QLatin1String(scale);
    // A gate that is off is minus infinity and never equals its value.
    return ebuScale && ShortWeightingTime.value == 3 && SilenceGate.value == -70.0f
        && RelativeGate.value == -10.0f
        && MomentaryIntegrationTime.getValue() == MomentaryIntegrationTimeSlidingWindow400;
}
