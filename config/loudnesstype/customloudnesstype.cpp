/*
 * Binds the Custom row of the standards table to its own type and passes menu building to the
 * installed LoudnessMenuFields, if any.
 */
#include "config/loudnesstype/customloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

CustomLoudnessType::CustomLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group, Standard::Custom) {}

CustomLoudnessType::~CustomLoudnessType() = default;

void CustomLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addCustomFields(this, menu);
}
