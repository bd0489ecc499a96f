#ifndef DSP_DSPFPGA_H
#define DSP_DSPFPGA_H

#include "utility/installable.h"

#include <utility>
#include <vector>

// The FPGA interface and the board controller's output routing as the
// processors use them: the routing table that feeds the processor inputs,
// the processors' output selection and the sample rate. BoardDspFpga answers
// it over the board's FPGA object, installed at start-up; without it nothing
// is routed and the sample rate is 48000 Hz.
class DspFpga : public Installable<DspFpga>
{
public:
    virtual ~DspFpga() = default;

    virtual void clearRoutingTable() = 0;
    virtual void setDspOutputSelection(int index, int mask) = 0;
    virtual void routeOutput(int output, int source) = 0;
    virtual void updateInternalReferenceSamplerate() = 0;
    virtual void writeDspOutputSelection() = 0;
    virtual void writeRoutingTable() = 0;
    virtual void update() = 0;
    virtual int getSamplerate() = 0;
    virtual void writeAdcGains() = 0;
    virtual void updateAesStatusBlock() = 0;
    virtual void selectSyncReference() = 0;
    // The words a sample that the FPGA passes from its sample memory to the
    // sample ring (the vectorscope processor's points); the ring runs while
    // this or the send count is not 0.
    virtual void setSampleMemoryReceiveCount(int count) = 0;
    // {output, source} of every output channel of every domain whose source
    // domain is set, in domain and channel order (255: no source channel).
    virtual std::vector<std::pair<int, int>> individualOutputRoutes() = 0;
};

// The sample rate the processors are configured for: the FPGA's, read by
// the controller when it boots the processors and when the FPGA reports a
// new rate (both under the hardware mutex), so that the GUI thread never
// reads the FPGA object itself; 48000 until then.
int dspSamplerate();
void setDspSamplerate(int samplerate);

#endif
