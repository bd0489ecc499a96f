#include "application/hardwareservices.h"

#include "application/coreservices.h"
#include "application/workerthreads.h"
#include "hardware/boardsensors.h"
#include "hardware/bootenvironment.h"
#include "hardware/sscring.h"
#include "hardware/temperaturefilter.h"
#include "hardware/touchgestures.h"
#include "hardware/watchdog.h"

#include <QString>

void connectHardwareServices()
{
    CoreServices &services = coreServices();
    services.kickWatchdog = [] { kickWatchdog(); };
    services.setBacklight = [](int percent) { setBacklight(percent); };
    services.readOneWireChipId = [](unsigned char id[6]) { return readOneWireChipId(id) == 0; };
    services.envGet = [](const char *key) {
        const char *value = envGet(key);
        return value ? QString::fromLatin1(value) : QString();
    };
    services.envPrintAll = [] { envPrintAll(); };
    services.updateTemperatureFilter = [] {
        if (mainboardTemperatureFilter)
            updateTemperatureFilter(mainboardTemperatureFilter);
    };
    services.pollTouchGestures = [] { pollTouchGestures(); };
    services.sscGetTxRing = [] { return sscGetTxRing(); };
    services.sscGetRingSize = [] { return sscGetRingSize(); };
    services.sscGetTxFree = [] { return sscGetTxFree(); };
    services.sscGetTxWritePos = [] { return sscGetTxWritePos(); };
    services.sscCommitTx = [](int words) { sscCommitTx(words); };
}
