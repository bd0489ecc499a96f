#ifndef CONFIG_PRESETPROCESSORRESET_H
#define CONFIG_PRESETPROCESSORRESET_H

#include "utility/installable.h"

// Before the preset manager deletes its groups, the signal-processor
// controller drops every processor object, input channel and output-data
// registration (its startConfig), so that nothing registered refers to an
// instrument about to be deleted. The processor layer installs it.
class PresetProcessorReset : public Installable<PresetProcessorReset>
{
public:
    virtual ~PresetProcessorReset() = default;

    virtual void startConfig() = 0;
};

#endif
