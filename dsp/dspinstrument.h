#ifndef DSP_DSPINSTRUMENT_H
#define DSP_DSPINSTRUMENT_H

class DspAudioGroup;
class PpmDsp;

// What the processors ask of every instrument. The instruments implement
// it; the kinds with more to answer extend it (DspProgramMeterInstrument,
// DspRadarInstrument).
class DspInstrument
{
public:
    virtual ~DspInstrument() = default;

    // The instrument's audio group, or null.
    virtual DspAudioGroup *dspAudioGroup() const = 0;
    // Asks the controller for the processors this instrument needs.
    virtual void setupDsp() = 0;
    // Writes the three ballistics words of one channel slot for the
    // instrument's index-th programme-meter output; the default keeps them.
    virtual void setupBallistik(int index, int *slot);
    // Records the programme-meter processor that serves the instrument
    // (programme meters, AES3 status, correlators, surround analysers); the
    // default keeps nothing.
    virtual void setPpmDsp(PpmDsp *dsp);
    // The stereo correlator the programme-meter processor runs for it.
    virtual void setCorrelatorIndex(int index);
    // Given the second ballistics word of a loudness output made for the
    // instrument; the default keeps it.
    virtual void adjustLoudnessBallistik(int &word);
};

#endif
