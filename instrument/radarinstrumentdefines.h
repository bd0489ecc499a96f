#ifndef INSTRUMENT_RADARINSTRUMENTDEFINES_H
#define INSTRUMENT_RADARINSTRUMENTDEFINES_H

// The enumerations of the loudness radar. Their item lists are the
// registry's (enumItems<E>()), empty until initRadarInstrumentDefines runs.

enum RadarInstrumentMode { RadarInstrumentModeRadar, RadarInstrumentModeStatistics };

// Window of the sliding-loudness descriptor.
enum QySlidingLoudness {
    QySlidingLoudness3s,
    QySlidingLoudness6s,
    QySlidingLoudness10s,
    QySlidingLoudness15s,
    QySlidingLoudness30s,
    QySlidingLoudness1min,
    QySlidingLoudness2min,
    QySlidingLoudness4min,
    QySlidingLoudness8min
};

// Window of the loudness-max descriptor.
enum QyLoudnessMax { QyLoudnessMax04s, QyLoudnessMax3s, QyLoudnessMax4s, QyLoudnessMax5s, QyLoudnessMax10s };

// Radial scale of the radar, dB per ring.
enum RadarResolution {
    RadarResolution3,
    RadarResolution4,
    RadarResolution6,
    RadarResolution8,
    RadarResolution10,
    RadarResolution12
};

// Time of one radar turn; also the engine's history ring.
enum RadarSpeed {
    RadarSpeed1min,
    RadarSpeed4min,
    RadarSpeed12min,
    RadarSpeed30min,
    RadarSpeed1hour,
    RadarSpeed2hours,
    RadarSpeed4hours,
    RadarSpeed12hours,
    RadarSpeed24hours
};

enum RadarDescriptor {
    RadarDescriptorOff,
    RadarDescriptorProgramLoudness,
    RadarDescriptorLoudnessMax,
    RadarDescriptorLoudnessRange,
    RadarDescriptorSlidingLoudness
};

// Appends the six lists; run once by initAllDefines.
void initRadarInstrumentDefines();

#endif
