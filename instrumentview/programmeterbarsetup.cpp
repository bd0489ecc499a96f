/*
 * Finds a channel's BarAttribute in a BarConfig and applies it to a BarView. initProgramMeterBar
 * reads orientation and design from the instrument, and initConfiguredBar takes them as plain
 * values, then builds the bar pictures and the peak hold.
 */
#include "instrumentview/programmeterbarsetup.h"

#include "config/meterscale.h"
#include "instrument/barattribute.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/barview.h"

::BarAttribute *barAttributeAt(const BarConfig *config, int index)
{
    // A null configuration or an index outside the attribute list gives null.
    if (!config || index < 0 || index >= int(config->getBarAttributes().size()))
        return nullptr;
    return config->getBarAttributes()[size_t(index)];
}

bool isBarEnabled(const BarConfig *config, int index)
{
    const ::BarAttribute *attribute = barAttributeAt(config, index);
    return attribute && attribute->BargraphEnabled.value;
}

// Null when there is no queries instance, instrument or audio group.
LoudnessType *loudnessTypeOf(const ProgramMeterInstrument *instrument)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = instrument ? instrument->getAudioGroup() : nullptr;
    return queries && group ? queries->getLoudnessType(group) : nullptr;
}

void initProgramMeterBar(BarView &bar, const ProgramMeterInstrument &instrument,
                         const BarConfig &config, const ::BarAttribute &attribute,
                         const MeterScale *scale, bool overlay)
{
    initConfiguredBar(bar, instrument.BarOrientation.getValue(), instrument.BarDesign.getValue(), config,
                      attribute, scale, overlay);
}

void initConfiguredBar(BarView &bar, int orientation, int design, const BarConfig &config,
                       const ::BarAttribute &attribute, const MeterScale *scale, bool overlay)
{
    bar.initBars(orientation, design, &attribute, scale, overlay);
    // Initialises the pictures before the peak hold. The mark follows the level each frame only
    // when the scale reports isPhSampleFb and the integration time is Sample.
    const bool follow = scale && scale->isPhSampleFb()
        && config.PeakholdIntegrationTime.getValue() == PeakholdIntegrationTimeSample;
    bar.initPeakhold(config.PeakholdFallbackTime.getValue(), follow);
}

