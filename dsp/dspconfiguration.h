#ifndef DSP_DSPCONFIGURATION_H
#define DSP_DSPCONFIGURATION_H

#include "utility/installable.h"

#include <QList>

class DspAudioGroup;
class DspInstrument;

// The loaded preset as the processors ask it: its groups with their
// instruments, and the few instruments whose presence changes a processor's
// set-up. The group layer answers it from the preset manager's groups
// (PresetDspConfiguration), installed at start-up; without it the preset
// holds nothing.
class DspConfiguration : public Installable<DspConfiguration>
{
public:
    struct Group
    {
        DspAudioGroup *audioGroup; // null for a group that is not an audio group
        QList<DspInstrument *> instruments;
    };

    virtual ~DspConfiguration() = default;

    // Every instrument group, in list order.
    virtual QList<Group> instrumentGroups() = 0;
    virtual bool hasTimecodeReader() = 0;
    // A timecode reader whose TimecodeType is LTC.
    virtual bool hasLtcTimecodeReader() = 0;
    virtual bool hasMonitoringInstrument() = 0;
    // Vectorscope instruments in the preset.
    virtual int vectorscopeCount() = 0;
    // The test presets the preset manager marks when it loads them; the
    // programme meter's gain key works as their switch.
    virtual bool calibrationPresetLoaded() = 0;
    virtual bool analogSpdifPresetLoaded() = 0;
    virtual bool auxInAesPresetLoaded() = 0;
};

#endif
