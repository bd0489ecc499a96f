#ifndef APPLICATION_CORESTATUSPAGESOURCES_H
#define APPLICATION_CORESTATUSPAGESOURCES_H

#include "instrumentview/statuspagesources.h"

// The information and diagnostics pages' side of the application: the
// preset manager's loaded preset, the mainboard's filtered temperature, and
// the frame loop's paint time and measured frame rate.
class CoreStatusPageSources : public StatusPageSources
{
public:
    QString loadedPresetName() const override;
    float mainboardTemperature() const override;
    float paintTimeMs() const override;
    float frameRate() const override;
};

extern CoreStatusPageSources coreStatusPageSources;

#endif // APPLICATION_CORESTATUSPAGESOURCES_H
