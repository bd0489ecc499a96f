/*
 * Registers the item lists of the radar's six enumerated settings under their type names, each
 * item with its value, its stored name and a translatable label. RadarInstrument reads these lists
 * through enumItems for its setting defaults, its speed and resolution key lists and its
 * descriptor labels. onSpeedSelect and onResolutionSelect take positions in those lists, so if the
 * registry keeps this array order, reordering entries changes which position picks which item.
 */
#include "instrument/radarinstrumentdefines.h"

#include "datamodel/enumitems.h"

namespace {

// The instrument-mode key switches between these two items.
const EnumItemRecord<RadarInstrumentMode> radarModeItems[] = {
    {RadarInstrumentModeRadar, "RadarInstrumentModeRadar", QT_TRANSLATE_NOOP("SettingsRadarInstrumentMode", "Radar")},
    {RadarInstrumentModeStatistics, "RadarInstrumentModeStatistics",
     QT_TRANSLATE_NOOP("SettingsRadarInstrumentMode", "Statistics")},
};

// itemLabel puts these labels into descriptor names, e.g. "Sliding 10 s LU".
const EnumItemRecord<QySlidingLoudness> slidingItems[] = {
    {QySlidingLoudness3s, "QySlidingLoudness3s", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "3 s")},
    {QySlidingLoudness6s, "QySlidingLoudness6s", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "6 s")},
    {QySlidingLoudness10s, "QySlidingLoudness10s", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "10 s")},
    {QySlidingLoudness15s, "QySlidingLoudness15s", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "15 s")},
    {QySlidingLoudness30s, "QySlidingLoudness30s", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "30 s")},
    {QySlidingLoudness1min, "QySlidingLoudness1min", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "1 min")},
    {QySlidingLoudness2min, "QySlidingLoudness2min", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "2 min")},
    {QySlidingLoudness4min, "QySlidingLoudness4min", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "4 min")},
    {QySlidingLoudness8min, "QySlidingLoudness8min", QT_TRANSLATE_NOOP("SettingsQySlidingLoudness", "8 min")},
};

// The 3 s item is the default, and its label appears as "Max 3 s" in the descriptor name.
const EnumItemRecord<QyLoudnessMax> maxItems[] = {
    {QyLoudnessMax04s, "QyLoudnessMax04s", QT_TRANSLATE_NOOP("SettingsQyLoudnessMax", "0.4 s")},
    {QyLoudnessMax3s, "QyLoudnessMax3s", QT_TRANSLATE_NOOP("SettingsQyLoudnessMax", "3 s")},
    {QyLoudnessMax4s, "QyLoudnessMax4s", QT_TRANSLATE_NOOP("SettingsQyLoudnessMax", "4 s")},
    {QyLoudnessMax5s, "QyLoudnessMax5s", QT_TRANSLATE_NOOP("SettingsQyLoudnessMax", "5 s")},
    {QyLoudnessMax10s, "QyLoudnessMax10s", QT_TRANSLATE_NOOP("SettingsQyLoudnessMax", "10 s")},
};

// The 6 dB/div item is the constructor's default, and picking a different item restarts the view's
// drawing.
const EnumItemRecord<RadarResolution> radarResolutionItems[] = {
    {RadarResolution3, "RadarResolution3", QT_TRANSLATE_NOOP("SettingsRadarResolution", "3 dB/div")},
    {RadarResolution4, "RadarResolution4", QT_TRANSLATE_NOOP("SettingsRadarResolution", "4 dB/div")},
    {RadarResolution6, "RadarResolution6", QT_TRANSLATE_NOOP("SettingsRadarResolution", "6 dB/div")},
    {RadarResolution8, "RadarResolution8", QT_TRANSLATE_NOOP("SettingsRadarResolution", "8 dB/div")},
    {RadarResolution10, "RadarResolution10", QT_TRANSLATE_NOOP("SettingsRadarResolution", "10 dB/div")},
    {RadarResolution12, "RadarResolution12", QT_TRANSLATE_NOOP("SettingsRadarResolution", "12 dB/div")},
};

// getHistory passes the chosen item's value to the binding as its ring selector.
const EnumItemRecord<RadarSpeed> speedItems[] = {
    {RadarSpeed1min, "RadarSpeed1min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "1 min")},
    {RadarSpeed4min, "RadarSpeed4min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "4 min")},
    {RadarSpeed12min, "RadarSpeed12min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "12 min")},
    {RadarSpeed30min, "RadarSpeed30min", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "30 min")},
    {RadarSpeed1hour, "RadarSpeed1hour", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "1 hour")},
    {RadarSpeed2hours, "RadarSpeed2hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "2 hours")},
    {RadarSpeed4hours, "RadarSpeed4hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "4 hours")},
    {RadarSpeed12hours, "RadarSpeed12hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "12 hours")},
    {RadarSpeed24hours, "RadarSpeed24hours", QT_TRANSLATE_NOOP("SettingsRadarSpeed", "24 hours")},
};

// Off makes formatDescriptor return empty text; Loudness Range is always shown in LU and never as
// ">0.0".
const EnumItemRecord<RadarDescriptor> descriptorItems[] = {
    {RadarDescriptorOff, "RadarDescriptorOff", QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "off")},
    {RadarDescriptorProgramLoudness, "RadarDescriptorProgramLoudness",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Program Loudn.")},
    {RadarDescriptorLoudnessMax, "RadarDescriptorLoudnessMax",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Loudness Max")},
    {RadarDescriptorLoudnessRange, "RadarDescriptorLoudnessRange",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Loudness Range")},
    {RadarDescriptorSlidingLoudness, "RadarDescriptorSlidingLoudness",
     QT_TRANSLATE_NOOP("SettingsRadarDescriptor", "Sliding Loudn.")},
};

} // namespace

// Each list is registered under the name used for its settings type.
void initRadarInstrumentDefines()
{
    addEnumItems(radarModeItems, "RadarInstrumentMode");
    addEnumItems(slidingItems, "QySlidingLoudness");
    addEnumItems(maxItems, "QyLoudnessMax");
    addEnumItems(radarResolutionItems, "RadarResolution");
    addEnumItems(speedItems, "RadarSpeed");
    addEnumItems(descriptorItems, "RadarDescriptor");
}
