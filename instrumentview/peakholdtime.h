#ifndef INSTRUMENTVIEW_PEAKHOLDTIME_H
#define INSTRUMENTVIEW_PEAKHOLDTIME_H

// Hold times of the PeakholdFallbackTime values, counted in painted frames.

// Whole seconds of a mode: 1, 2, 4, 10, 20, 30 s for 1 to 6; off, manual
// reset and any other value give 1 s.
int convertToSeconds(int mode);
// convertToSeconds(mode) frames at the measured frame rate; a rate of 0 or
// below (not measured yet) counts as the display's standard frame rate.
int calculatePeakholdCounter(int mode);
// The same for a given rate; never beyond the int range.
int peakholdCounter(int mode, int framesPerSecond);

#endif
