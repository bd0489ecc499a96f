#ifndef INSTRUMENT_LOUDNESSBARCONFIG_H
#define INSTRUMENT_LOUDNESSBARCONFIG_H

#include "instrument/barconfig.h"

// The loudness block of the programme meter: the base settings, with every
// bar in palette colour 31 and, for a new group, switched off.
class LoudnessBarConfig : public BarConfig
{
public:
    // The palette entry of loudness bars.
    static constexpr int BarColor = 31;

    explicit LoudnessBarConfig(AudioGroup *group);
    ~LoudnessBarConfig() override;

    // The base load; then every bar's normal colour defaults to 31 (the
    // loaded colour stays).
    void load(ConfigXmlNode *element) override;
    // One bar per channel, in colour 31 and switched off.
    void configByGroup(AudioGroup *group) override;
};

#endif // INSTRUMENT_LOUDNESSBARCONFIG_H
