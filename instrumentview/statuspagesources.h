#ifndef INSTRUMENTVIEW_STATUSPAGESOURCES_H
#define INSTRUMENTVIEW_STATUSPAGESOURCES_H

#include "utility/installable.h"

#include <QString>

// What the information and diagnostics pages show of the application above
// them. The application installs it while it exists; nothing installed: no
// preset name, no temperature and no timings.
class StatusPageSources : public Installable<StatusPageSources>
{
public:
    // The name of the loaded preset, "" after an incompatible one.
    virtual QString loadedPresetName() const = 0;
    // The mainboard's filtered temperature in degrees Celsius.
    virtual float mainboardTemperature() const = 0;
    // The paint time of the last frame in ms (kept while PaintDebug is on).
    virtual float paintTimeMs() const = 0;
    // The frame rate the frame loop measured.
    virtual float frameRate() const = 0;

protected:
    ~StatusPageSources() = default;
};

#endif // INSTRUMENTVIEW_STATUSPAGESOURCES_H
