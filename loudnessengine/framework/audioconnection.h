#ifndef LOUDNESSENGINE_FRAMEWORK_AUDIOCONNECTION_H
#define LOUDNESSENGINE_FRAMEWORK_AUDIOCONNECTION_H

// One connected pair of block channels (channels counted from 1). The
// destination block owns the record; the source lists it.
struct AudioConnection
{
    int sourceBlockId = -1;
    int sourceChannel = -1;
    int destinationBlockId = -1;
    int destinationChannel = -1;
    const double *source = nullptr; // the source channel in frame 0 of its output buffer
};

#endif
