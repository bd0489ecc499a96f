#ifndef INSTRUMENT_MULTICORRELATORDEFINES_H
#define INSTRUMENT_MULTICORRELATORDEFINES_H

// What a multicorrelator of a group with an LFE channel shows: the
// correlators between the loudspeakers, or every channel's correlation with
// the LFE channel. The item list is the registry's (enumItems<E>()), empty
// until initMulticorrelatorDefines runs.
enum MulticorrelatorMode { MulticorrelatorModeNormal, MulticorrelatorModeLfe };

// Appends the MulticorrelatorMode items; run once by initAllDefines.
void initMulticorrelatorDefines();

#endif // INSTRUMENT_MULTICORRELATORDEFINES_H
