#ifndef INSTRUMENT_GROUPBASE_H
#define INSTRUMENT_GROUPBASE_H

class AudioGroup;
class InstrumentGroup;
class NonAudioGroup;

// The group an instrument made for an audio or a non-audio group belongs
// to, through the installed group queries; null for null or without them.
InstrumentGroup *instrumentGroupOf(const AudioGroup *group);
InstrumentGroup *instrumentGroupOf(const NonAudioGroup *group);

#endif // INSTRUMENT_GROUPBASE_H
