#ifndef DSP_DSPWORDCONVERSION_H
#define DSP_DSPWORDCONVERSION_H

// Truncates toward zero like a cast, but defined for every input: NaN gives
// 0 (the lowest level word), values beyond the int range give its limits.
// Settings and levels can reach the coefficient arithmetic as minus infinity
// or NaN (a switched-off gate, an empty calibration), and a plain cast of
// those is undefined.
int truncateToWord(double x);

// The processors' words are 24 bits wide; a fraction's full scale is the
// largest positive word.
const int dspWordMask = 0xFFFFFF;
const int dspWordFullScale = 0x7FFFFF;

#endif
