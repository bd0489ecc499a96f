#ifndef INSTRUMENT_LOUDNESSTYPELABELS_H
#define INSTRUMENT_LOUDNESSTYPELABELS_H

#include <QStringList>

class AudioGroup;

// The bar labels of the group's loudness type, for a bar block of a loudness
// or SPL instrument. Without group or without loudness type: none, and
// "warning: <owner>::getChannelLabels: no group" (or "no loudnessType").
QStringList loudnessTypeBarLabels(const AudioGroup *group, const char *owner);

#endif // INSTRUMENT_LOUDNESSTYPELABELS_H
