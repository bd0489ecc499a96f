#ifndef DSP_DSPINPUTCHANNEL_H
#define DSP_DSPINPUTCHANNEL_H

class Dsp;

// The routing of one audio channel into a processor input. Made by the
// processor set-ups, owned by the controller (it registers itself there),
// routed when the processors boot.
class DspInputChannel
{
public:
    // `processor` null: the channel routes nothing. `demoChannel` is the
    // channel's index in its group: it selects the demo or test signal.
    DspInputChannel(Dsp *processor, int source, int channel, int demoChannel);
    virtual ~DspInputChannel();

    // Writes the channel's entry into the FPGA routing table.
    void route();

    Dsp *processor() const { return m_processor; }
    int source() const { return m_source; }
    int channel() const { return m_channel; }
    int demoChannel() const { return m_demoChannel; }

private:
    Dsp *m_processor;
    int m_source;
    int m_channel;
    int m_demoChannel;
};

#endif
