#ifndef APPLICATION_CORESTATUSPAGESOURCES_H
#define APPLICATION_CORESTATUSPAGESOURCES_H

#include "instrumentview/statuspagesources.h"

// The information and diagnostics pages' side of the application: the frame
// loop's paint time and measured frame rate. The loaded preset's name and
// the mainboard temperature have no owner in the program yet and read empty
// and 0 until they have.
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
