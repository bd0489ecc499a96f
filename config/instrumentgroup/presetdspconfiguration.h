#ifndef CONFIG_INSTRUMENTGROUP_PRESETDSPCONFIGURATION_H
#define CONFIG_INSTRUMENTGROUP_PRESETDSPCONFIGURATION_H

#include "dsp/dspconfiguration.h"

#include <functional>

class Instrument;

// The loaded preset as the processor set-ups read it: the preset manager's
// groups, the audio groups themselves as DspAudioGroups, their instruments
// through the installed GroupInstruments. Installed by start-up.
class PresetDspConfiguration : public DspConfiguration
{
public:
    QList<Group> instrumentGroups() override;
    bool hasTimecodeReader() override;
    bool hasLtcTimecodeReader() override;
    bool hasMonitoringInstrument() override;
    int vectorscopeCount() override;
    bool calibrationPresetLoaded() override;
    bool analogSpdifPresetLoaded() override;
    bool auxInAesPresetLoaded() override;

private:
    // The instruments of every group that pass the test.
    int countInstruments(const std::function<bool(Instrument *)> &test) const;
};

#endif // CONFIG_INSTRUMENTGROUP_PRESETDSPCONFIGURATION_H
