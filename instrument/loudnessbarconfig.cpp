#include "instrument/loudnessbarconfig.h"

namespace {

// The palette entry of loudness bars.
const int loudnessBarColor = 31;

} // namespace

LoudnessBarConfig::LoudnessBarConfig(AudioGroup *group)
    : BarConfig(group)
{
}

LoudnessBarConfig::~LoudnessBarConfig() = default;

void LoudnessBarConfig::load(ConfigXmlNode *element)
{
    BarConfig::load(element);
    for (::BarAttribute *bar : getBarAttributes())
        bar->NormalColorIndex.defaultValue = loudnessBarColor;
}

void LoudnessBarConfig::configByGroup(AudioGroup *group)
{
    BarConfig::configByGroup(group);
    for (::BarAttribute *bar : getBarAttributes()) {
        bar->NormalColorIndex.value = loudnessBarColor;
        bar->NormalColorIndex.defaultValue = loudnessBarColor;
        bar->BargraphEnabled.setValue(false);
    }
}
