#ifndef HARDWARE_BOARD_DSPCONTROLLERHOST_H
#define HARDWARE_BOARD_DSPCONTROLLERHOST_H

#include "utility/installable.h"

#include <QString>

#include <vector>

// What the FPGA objects ask of the signal-processor controller, which lives
// in the layer above: the reprogramming after a sample-rate change, the image
// names for the routing dump, and the input selection words that the
// processors themselves apply where no FPGA routes them. The controller
// answers it, installed at start-up; with nothing installed these steps are
// skipped.
class DspControllerHost : public Installable<DspControllerHost>
{
public:
    virtual ~DspControllerHost() = default;

    // The measured sample rate moved: the processors are set up again.
    virtual void onSamplerateChange() = 0;
    // The image name of processor core `index` (processor number x 2 +
    // core); empty when no processor is set up there.
    virtual QString dspImageName(int index) const = 0;
    // Writes `words` under processor command `command` of the programme-meter
    // (loudness) processor; false when the controller has none.
    virtual bool writeProgramMeterDsp(int command, const std::vector<int> &words) = 0;
    virtual bool writeLoudnessDsp(int command, const std::vector<int> &words) = 0;
};

#endif
