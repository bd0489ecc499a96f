/*
 * Binds the ITU row of the standards table to its own type and passes menu building to the
 * installed LoudnessMenuFields, if any.
 */
#include "config/loudnesstype/ituloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

ItuLoudnessType::ItuLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group, Standard::Itu) {}

ItuLoudnessType::~ItuLoudnessType() = default;

void ItuLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addItuFields(this, menu);
}
