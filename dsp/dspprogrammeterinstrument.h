#ifndef DSP_DSPPROGRAMMETERINSTRUMENT_H
#define DSP_DSPPROGRAMMETERINSTRUMENT_H

#include "dsp/dspinstrument.h"

#include <QString>

class OutputData;

// A programme meter or moving-coil meter as the programme-meter processor
// sets it up: its bar settings, and where it keeps what the processor hands
// it (the processor and its spot correlator through DspInstrument).
class DspProgramMeterInstrument : public DspInstrument
{
public:
    virtual QString scaleName() const = 0;
    virtual int integrationTime() const = 0; // an IntegrationTime item
    virtual int dcFilter() const = 0;        // a DcFilter item
    virtual bool isVu() const = 0;
    virtual bool isMovingCoil() const = 0;
    virtual bool spotCorrelatorEnabled() const = 0;
    // The BarStyle item; BarStylePpmBar (0) puts the loudness bars on the
    // programme-meter scale.
    virtual int barStyle() const = 0;

    // The sum/difference mix group (four words) and its first internal
    // channel; the instrument then fills the gains (updateSumDiffGains).
    virtual void setSumDiffGroup(int *group, int firstChannel) = 0;
    virtual void updateSumDiffGains() = 0;
    virtual void addPpmBalOutputData(OutputData *output) = 0;
    // A loudness bar of the meter (one per group channel).
    virtual void addSplOutputData(OutputData *output) = 0;
};

#endif
