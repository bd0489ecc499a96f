/*
 * Binds the ATSC row of the standards table to its own type and passes menu building to the
 * installed LoudnessMenuFields, if any.
 */
#include "config/loudnesstype/atscloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

AtscLoudnessType::AtscLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group, Standard::Atsc) {}

AtscLoudnessType::~AtscLoudnessType() = default;

void AtscLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addAtscFields(this, menu);
}
