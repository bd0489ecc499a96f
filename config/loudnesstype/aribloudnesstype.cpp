/*
 * Binds the ARIB row of the standards table to its own type and passes menu building to the
 * installed LoudnessMenuFields, if any.
 */
#include "config/loudnesstype/aribloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

AribLoudnessType::AribLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group, Standard::Arib) {}

AribLoudnessType::~AribLoudnessType() = default;

void AribLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addAribFields(this, menu);
}
