/*
 * Sets the colour of the loudness bars on top of the base bar settings. Loading keeps each bar's
 * stored colour but makes 31 its default, while building from a group forces colour 31 and turns
 * every bar's bargraph off.
 */
#include "instrument/loudnessbarconfig.h"

LoudnessBarConfig::LoudnessBarConfig(AudioGroup *group)
    : BarConfig(group)
{
}

LoudnessBarConfig::~LoudnessBarConfig() = default;

void LoudnessBarConfig::load(ConfigXmlNode *element)
{
    BarConfig::load(element);
    // Runs after the base load, so bars the load created also get the default.
    for (::BarAttribute *bar : getBarAttributes())
        bar->NormalColorIndex.defaultValue = BarColor;
}

void LoudnessBarConfig::configByGroup(AudioGroup *group)
{
    BarConfig::configByGroup(group);
    for (::BarAttribute *bar : getBarAttributes()) {
        bar->NormalColorIndex.value = BarColor;
        bar->NormalColorIndex.defaultValue = BarColor;
        bar->BargraphEnabled.setValue(false);
    }
}
