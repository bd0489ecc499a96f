/*
 * Out-of-line destructor; every ring call stays pure virtual.
 */
#include "application/sampleringservices.h"

SampleRingServices::~SampleRingServices() = default;
