/*
 * Connects the core's hardware interface to the device drivers. The base class gives every step a
 * do-nothing or empty default, and an anonymous-namespace subclass forwards each step to the
 * matching global driver function. A second subclass exposes the transmit side of the SSC ring as
 * the sample-ring interface. connectHardwareServices() installs both, plus the FPGA object; all
 * three are namespace-scope statics, so they outlive their installation.
 */
#include "application/hardwareservices.h"

#include "application/cyclonefpgaservices.h"
#include "application/sampleringservices.h"
#include "application/workerthreads.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/boardsensors.h"
#include "hardware/bootenvironment.h"
#include "hardware/sscring.h"
#include "hardware/temperaturefilter.h"
#include "hardware/touchgestures.h"
#include "hardware/watchdog.h"

#include <QString>

HardwareServices::~HardwareServices() = default;

void HardwareServices::fetchDspData() {}

void HardwareServices::kickWatchdog() {}

void HardwareServices::setBacklight(int) {}

void HardwareServices::updateTemperatureFilter() {}

void HardwareServices::updateBoards() {}

void HardwareServices::pollTouchGestures() {}

QString HardwareServices::envGet(const char *) const
{
    return QString();
}

void HardwareServices::envPrintAll() {}

// The default never fills `id` and reports failure, so callers get an empty chip id.
bool HardwareServices::readOneWireChipId(unsigned char *)
{
    return false;
}

namespace {

class DriverHardwareServices : public HardwareServices
{
public:
    // The leading :: calls the global driver function rather than this override; without it the
    // call would recurse.
    void fetchDspData() override { ::fetchDspData(); }
    void kickWatchdog() override { ::kickWatchdog(); }
    void setBacklight(int percent) override { ::setBacklight(percent); }
    void updateTemperatureFilter() override
    {
        // With no mainboard temperature filter there is nothing to update, so the driver is never
        // handed a null filter.
        if (mainboardTemperatureFilter)
            ::updateTemperatureFilter(mainboardTemperatureFilter);
    }
    void updateBoards() override { boardControllerInstance.updateBoards(); }
    void pollTouchGestures() override { ::pollTouchGestures(); }
    QString envGet(const char *key) const override
    {
        const char *value = ::envGet(key);
        // A null driver result means a missing key and becomes an empty string; any other value is
        // taken as Latin-1.
        return value ? QString::fromLatin1(value) : QString();
    }
    void envPrintAll() override { ::envPrintAll(); }
    // The driver returns 0 on success, and any other value becomes false.
    bool readOneWireChipId(unsigned char id[6]) override { return ::readOneWireChipId(id) == 0; }
};

// The transmit half of the SSC driver's ring.
class DriverSampleRing : public SampleRingServices
{
public:
    uint32_t *txRing() override { return sscGetTxRing(); }
    int ringSize() const override { return sscGetRingSize(); }
    int txFree() const override { return sscGetTxFree(); }
    int txWritePos() const override { return sscGetTxWritePos(); }
    void commitTx(int words) override { sscCommitTx(words); }
};

DriverHardwareServices driverHardware;
DriverSampleRing driverSampleRing;
CycloneFpgaServices cycloneFpga;

} // namespace

void connectHardwareServices()
{
    HardwareServices::install(&driverHardware);
    SampleRingServices::install(&driverSampleRing);
    FpgaServices::install(&cycloneFpga);
}
