#include "fuzz/configxmlexercise.h"

#include <QtGlobal>

#include <cstdint>

namespace {

// The reader's warnings (deep nesting) would flood the fuzzer's output.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    exerciseConfigXml(reinterpret_cast<const char *>(data), size);
    return 0;
}
