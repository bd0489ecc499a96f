/*
 * Sets up the PPM block of a programme meter: the peak hold follows the bars' integration time,
 * and adapting to a group picks scale and headroom by domain, then the integration time that scale
 * prefers.
 */
#include "instrument/ppmbarconfig.h"

#include "config/meterscale.h"
#include "instrument/meterscalelookup.h"

PpmBarConfig::PpmBarConfig(AudioGroup *group)
    : BarConfig(group)
{
    PeakholdIntegrationTime.setValue(PeakholdIntegrationTimeIntegrationTime);
}

PpmBarConfig::~PpmBarConfig() = default;

void PpmBarConfig::configByGroup(AudioGroup *group)
{
    // The base settings go first; the scale, headroom and integration time set below overwrite
    // whatever it chose.
    BarConfig::configByGroup(group);
    if (isDigitalGroup(group)) {
        Scale.setValue("Dig60");
        Headroom.value = -9;
    } else {
        Scale.setValue("Din5");
        Headroom.value = 0;
    }
    IntegrationTime.setValue(
        ::IntegrationTime(findMeterScale(Scale.getValue())->getDefaultIntegrationTime()));
}
