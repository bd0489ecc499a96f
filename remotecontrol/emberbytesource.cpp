/*
 * Gives the abstract octet source its out-of-line virtual destructor.
 */
#include "remotecontrol/emberbytesource.h"

EmberByteSource::~EmberByteSource() = default;
