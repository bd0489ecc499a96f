/*
 * Passes each processor-side FPGA request on to cycloneInstance and does nothing while that
 * pointer is null. It also builds the individual output routes from the board controller's
 * domains. Only the routes and the sample rate give an answer without the FPGA object: the routes
 * come from the domains alone, and the rate falls back to a fixed value.
 */
#include "dsp/boarddspfpga.h"

#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/domain.h"
#include "hardware/fpgalink.h"

namespace {

// The rate getSamplerate reports while no FPGA object exists.
constexpr int defaultSamplerate = 48000;
// The FPGA routing number of "no source".
constexpr int noSource = 255;

} // namespace

void BoardDspFpga::clearRoutingTable()
{
    if (cycloneInstance)
        cycloneInstance->clearRoutingTable();
}

void BoardDspFpga::setDspOutputSelection(int index, int mask)
{
    // A negative index is dropped before the unsigned conversion, which would turn -1 into a huge
    // index.
    if (cycloneInstance && index >= 0)
        cycloneInstance->setDspOutputSelection(unsigned(index), mask);
}

void BoardDspFpga::routeOutput(int output, int source)
{
    // A negative output is dropped here for the same reason, before it is converted to unsigned.
    if (cycloneInstance && output >= 0)
        cycloneInstance->routeOutput(unsigned(output), source);
}

void BoardDspFpga::updateInternalReferenceSamplerate()
{
    if (cycloneInstance)
        cycloneInstance->updateInternalReferenceSamplerate();
}

void BoardDspFpga::writeDspOutputSelection()
{
    if (cycloneInstance)
        cycloneInstance->writeDspOutputSelection();
}

void BoardDspFpga::writeRoutingTable()
{
    if (cycloneInstance)
        cycloneInstance->writeRoutingTable();
}

void BoardDspFpga::update()
{
    if (cycloneInstance)
        cycloneInstance->update();
}

int BoardDspFpga::getSamplerate()
{
    return cycloneInstance ? cycloneInstance->getSamplerate() : defaultSamplerate;
}

void BoardDspFpga::writeAdcGains()
{
    if (cycloneInstance)
        cycloneInstance->writeAdcGains();
}

void BoardDspFpga::updateAesStatusBlock()
{
    if (cycloneInstance)
        cycloneInstance->updateAesStatusBlock();
}

void BoardDspFpga::selectSyncReference()
{
    if (cycloneInstance)
        cycloneInstance->selectSyncReference();
}

// Written only when it changes: a boot without a vectorscope leaves the
// control word as it was.
void BoardDspFpga::setSampleMemoryReceiveCount(int count)
{
    // Nothing is written while the FPGA object is missing, or while the count equals
    // samReceiveRamCount.
    if (cycloneInstance && samReceiveRamCount != count)
        setCycloneControlSamReceiveRamCount(count);
}

std::vector<std::pair<int, int>> BoardDspFpga::individualOutputRoutes()
{
    // Each route pairs an FPGA output with the FPGA input that feeds it, collected domain by
    // domain and channel by channel.
    std::vector<std::pair<int, int>> routes;
    for (int index = 0; index < boardControllerInstance.getDomainCount(); ++index) {
        const Domain *domain = boardControllerInstance.getDomain(index);
        for (int channel = 0; channel < domain->getOutputChannelCount(); ++channel) {
            const Domain *source = domain->getOutputSourceDomain(channel);
            // A channel with no source domain gets no route at all.
            if (!source)
                continue;
            const int sourceIndex = domain->getOutputSourceIndex(channel);
            // A negative source index still gives a route, to "no source": output 12 with index -1
            // becomes the pair (12, 255).
            routes.emplace_back(domain->getFpgaOutput(channel),
                                sourceIndex < 0 ? noSource : source->getFpgaInput(sourceIndex));
        }
    }
    return routes;
}
