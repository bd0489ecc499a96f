#include "instrument/radarinstrumentdefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<RadarInstrumentMode> radarModeItems[] = {
    {RadarInstrumentModeRadar, "RadarInstrumentModeRadar", "Radar"},
    {RadarInstrumentModeStatistics, "RadarInstrumentModeStatistics", "Statistics"},
};

const EnumItemRecord<QySlidingLoudness> slidingItems[] = {
    {QySlidingLoudness3s, "QySlidingLoudness3s", "3 s"},
    {QySlidingLoudness6s, "QySlidingLoudness6s", "6 s"},
    {QySlidingLoudness10s, "QySlidingLoudness10s", "10 s"},
    {QySlidingLoudness15s, "QySlidingLoudness15s", "15 s"},
    {QySlidingLoudness30s, "QySlidingLoudness30s", "30 s"},
    {QySlidingLoudness1min, "QySlidingLoudness1min", "1 min"},
    {QySlidingLoudness2min, "QySlidingLoudness2min", "2 min"},
    {QySlidingLoudness4min, "QySlidingLoudness4min", "4 min"},
    {QySlidingLoudness8min, "QySlidingLoudness8min", "8 min"},
};

const EnumItemRecord<QyLoudnessMax> maxItems[] = {
    {QyLoudnessMax04s, "QyLoudnessMax04s", "0.4 s"},
    {QyLoudnessMax3s, "QyLoudnessMax3s", "3 s"},
    {QyLoudnessMax4s, "QyLoudnessMax4s", "4 s"},
    {QyLoudnessMax5s, "QyLoudnessMax5s", "5 s"},
    {QyLoudnessMax10s, "QyLoudnessMax10s", "10 s"},
};

const EnumItemRecord<RadarResolution> radarResolutionItems[] = {
    {RadarResolution3, "RadarResolution3", "3 dB/div"},
    {RadarResolution4, "RadarResolution4", "4 dB/div"},
    {RadarResolution6, "RadarResolution6", "6 dB/div"},
    {RadarResolution8, "RadarResolution8", "8 dB/div"},
    {RadarResolution10, "RadarResolution10", "10 dB/div"},
    {RadarResolution12, "RadarResolution12", "12 dB/div"},
};

const EnumItemRecord<RadarSpeed> speedItems[] = {
    {RadarSpeed1min, "RadarSpeed1min", "1 min"},
    {RadarSpeed4min, "RadarSpeed4min", "4 min"},
    {RadarSpeed12min, "RadarSpeed12min", "12 min"},
    {RadarSpeed30min, "RadarSpeed30min", "30 min"},
    {RadarSpeed1hour, "RadarSpeed1hour", "1 hour"},
    {RadarSpeed2hours, "RadarSpeed2hours", "2 hours"},
    {RadarSpeed4hours, "RadarSpeed4hours", "4 hours"},
    {RadarSpeed12hours, "RadarSpeed12hours", "12 hours"},
    {RadarSpeed24hours, "RadarSpeed24hours", "24 hours"},
};

const EnumItemRecord<RadarDescriptor> descriptorItems[] = {
    {RadarDescriptorOff, "RadarDescriptorOff", "off"},
    {RadarDescriptorProgramLoudness, "RadarDescriptorProgramLoudness", "Program Loudn."},
    {RadarDescriptorLoudnessMax, "RadarDescriptorLoudnessMax", "Loudness Max"},
    {RadarDescriptorLoudnessRange, "RadarDescriptorLoudnessRange", "Loudness Range"},
    {RadarDescriptorSlidingLoudness, "RadarDescriptorSlidingLoudness", "Sliding Loudn."},
};

} // namespace

void initRadarInstrumentDefines()
{
    addEnumItems(radarModeItems, "RadarInstrumentMode");
    addEnumItems(slidingItems, "QySlidingLoudness");
    addEnumItems(maxItems, "QyLoudnessMax");
    addEnumItems(radarResolutionItems, "RadarResolution");
    addEnumItems(speedItems, "RadarSpeed");
    addEnumItems(descriptorItems, "RadarDescriptor");
}
