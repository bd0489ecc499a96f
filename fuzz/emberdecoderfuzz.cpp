/*
 * libFuzzer entry point: passes each input to exerciseEmberDecoder and always returns 0.
 */
#include "fuzz/emberdecoderexercise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    exerciseEmberDecoder(data, size);
    return 0;
}
