#ifndef INSTRUMENT_STATUSINSTRUMENTDEFINES_H
#define INSTRUMENT_STATUSINSTRUMENTDEFINES_H

// The enumerations of the status instruments. Their item lists are the
// registry's (enumItems<E>()), empty until their builders run at start-up.

// The page the AES3 status instrument shows.
enum AesEbuStatusMode {
    AesEbuStatusModeStatus,
    AesEbuStatusModeBinary,
    AesEbuStatusModeCommon,
    AesEbuStatusModeAudio
};

// The kind of timecode the timecode reader shows.
enum TimecodeType { TimecodeTypeLtc, TimecodeTypeVitc };

// Append the items of their list; each run once by initAllDefines.
void initAesEbuStatusDefines();
void initTimecodeReaderDefines();

#endif // INSTRUMENT_STATUSINSTRUMENTDEFINES_H
