#ifndef DSP_BOARDDSPFPGA_H
#define DSP_BOARDDSPFPGA_H

#include "dsp/dspfpga.h"

// The FPGA routing and sample rate the processors use, answered by the
// mainboard's FPGA object (cycloneInstance) and the board controller's
// domains. Until the FPGA object exists every step is skipped and the rate
// is 48000 Hz. Installed by start-up.
class BoardDspFpga : public DspFpga
{
public:
    void clearRoutingTable() override;
    void setDspOutputSelection(int index, int mask) override;
    void routeOutput(int output, int source) override;
    void updateInternalReferenceSamplerate() override;
    void writeDspOutputSelection() override;
    void writeRoutingTable() override;
    void update() override;
    int getSamplerate() override;
    void writeAdcGains() override;
    void updateAesStatusBlock() override;
    void selectSyncReference() override;
    void setSampleMemoryReceiveCount(int count) override;
    std::vector<std::pair<int, int>> individualOutputRoutes() override;
};

#endif // DSP_BOARDDSPFPGA_H
