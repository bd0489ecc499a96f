#include "fuzz/configxmlexercise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    exerciseConfigXml(reinterpret_cast<const char *>(data), size);
    return 0;
}
