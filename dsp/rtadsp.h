#ifndef DSP_RTADSP_H
#define DSP_RTADSP_H

#include "dsp/dsp.h"
#include "dsp/rtacoefficients.h"
#include "platform/boardinterface/dspwords.h"

class DspRtaInstrument;

// The spectrum analyser program of one core ("RTA.PBL"): a bank of 1/3- or
// 1/6-octave band filters over the channels of one audio group, with a
// frequency weighting, ballistics and a reference level. Each spectrum
// analyser gets a processor of its own; everything the processor needs is
// computed from its instrument's settings at every writeConfig, which the
// instrument calls again after it changes them.
class RtaDsp : public Dsp
{
public:
    enum Row { RtaKeepalive, RtaProfileDsp, RtaRxRtaData, RtaRxData0, RtaTest };
    enum Command {
        ScaleCommand = DspWords::RtaScale,
        DownmixCommand = DspWords::RtaDownmix,
        FilterCommand = DspWords::RtaFilters,
        AverageCommand = DspWords::RtaAverage,
        ControlCommand = DspWords::RtaControl
    };
    enum { Inputs = 16 };

    RtaDsp(int chip, int core);
    ~RtaDsp() override;

    void writeConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    const char *getClassName() const override;

    // Links processor and instrument and routes the instrument's group in,
    // one output per channel; false when the group has no channels or more
    // than the processor's inputs.
    bool setupRta(DspRtaInstrument *instrument);

    // The steps of writeConfig.
    void setupRtaReferenceValue();
    void loadRtaFilterCoef();
    void loadRtaAverageCoef();
    void BerechneAvgCoef(float cutOff, float decay);
    void setupDownMix();
    void setupScale();

    DspRtaInstrument *instrument() const { return m_instrument; }
    int referenceWord() const { return m_referenceWord; }
    const RtaCoefficients::AverageBlock &averageBlock() const { return m_average; }
    const RtaCoefficients::DownmixBlock &downmixBlock() const { return m_downmix; }

private:
    void writeControl(int control);
    void writeAverage();

    RtaCoefficients::AverageBlock m_average{};
    RtaCoefficients::DownmixBlock m_downmix{};
    int m_referenceWord = 0;
    DspRtaInstrument *m_instrument = nullptr;
};

#endif
