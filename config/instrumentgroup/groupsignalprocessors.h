#ifndef CONFIG_INSTRUMENTGROUP_GROUPSIGNALPROCESSORS_H
#define CONFIG_INSTRUMENTGROUP_GROUPSIGNALPROCESSORS_H

#include "utility/installable.h"

#include <QString>

class AudioGroup;
class DspInputChannel;
class OutputData;

// What an audio group asks of the signal-processor controller and its output
// data. Nothing installed: no processor test restricts the offers, and there
// are no outputs or input channels to read.
class GroupSignalProcessors : public Installable<GroupSignalProcessors>
{
public:
    // DspController::isAudioGroupPossible for a group of that many channels.
    virtual bool isAudioGroupPossible(int channelCount) const = 0;
    // DspController::createInstrumentsForResourceTest: rebuilds the processor
    // allocation of every group and instrument now in memory.
    virtual void createInstrumentsForResourceTest() const = 0;
    // The controller's is...InstrumentPossible test of the named class for the
    // group.
    virtual bool isInstrumentPossible(const QString &className, AudioGroup *group) const = 0;
    // The processor input channel number of the entry.
    virtual int getInputChannelNumber(const DspInputChannel *channel) const = 0;
    // OutputDataPeakHold::reset of the output's peak hold, and
    // updateOutputDataPeakHold.
    virtual void resetPeakHold(OutputData *output) const = 0;
    virtual void updatePeakHold(OutputData *output) const = 0;

protected:
    ~GroupSignalProcessors() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPSIGNALPROCESSORS_H
