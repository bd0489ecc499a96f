#ifndef CONFIG_INSTRUMENTGROUP_AUDIOGROUPDEFINES_H
#define CONFIG_INSTRUMENTGROUP_AUDIOGROUPDEFINES_H

// What the monitoring downmix of a surround group carries: the first two
// channels as they are, or all channels weighted by the group's downmix
// weightings.
enum MonitoringMode { MonitoringModeLR, MonitoringModeDownmix };

// Builds the MonitoringMode item list that every audio group shares; run once
// by initAllDefines before any group exists.
void initAudioGroupDefines();

#endif // CONFIG_INSTRUMENTGROUP_AUDIOGROUPDEFINES_H
