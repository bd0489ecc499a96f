#ifndef DSP_DSPAUDIOGROUP_H
#define DSP_DSPAUDIOGROUP_H

#include <QList>
#include <QStringList>

class Dsp;
class DspInputChannel;
class DspLoudnessType;
class DspRadarInstrument;
class OutputData;
class PpmDsp;
class SplOutputData;

// What the processors ask of an audio group, and the group's record of the
// processors, input channels and output data set up for it. The audio
// group of the configuration implements it; the processors keep no group
// state of their own.
class DspAudioGroup
{
public:
    virtual ~DspAudioGroup() = default;

    // How many of the group's instruments run on the programme-meter and
    // loudness pair: all but the vectorscopes and spectrum analysers, which
    // run on a core of their own. A group without one reserves no pair.
    virtual int pairInstrumentCount() const = 0;
    // Whether the group holds a programme meter or a moving-coil meter.
    virtual bool holdsProgramMeter() const = 0;
    // Empties the group's processor bookkeeping before a new configuration.
    virtual void startDspConfig() = 0;
    virtual int channelCount() const = 0;
    // The FPGA routing source of group channel `channel`.
    virtual int calculateAudioInputRouting(int channel) const = 0;
    virtual bool isStereo() const = 0;
    // On a digital input domain.
    virtual bool isDigital() const = 0;
    virtual float dbFor0dbfs() const = 0;
    // Analogue calibration of group channel `channel` in tenths of a dBu.
    virtual int analogCalibration(int channel) const = 0;
    // The programme-meter input of the group's first channel.
    virtual int getLastPpmStartOffset() const = 0;
    // The group's multicorrelator slot, or -1.
    virtual int mcDspGroupIndex() const = 0;
    virtual void setMcDspGroupIndex(int index) = 0;
    // The channel mode's type number (4 is 5.0), -1 without a channel mode,
    // and its layout code (stereo 1, 3.1 2, 5.0 20, 5.1 4, 7.1 8, 7.1 DD+ 32,
    // others 0).
    virtual int channelModeType() const = 0;
    virtual int layoutCode() const = 0;

    // The monitoring downmix: surround mode with MonitoringModeDownmix, the
    // weightings in dB by group channel and the logical channels.
    virtual bool isDownmixMonitoring() const = 0;
    virtual QList<float> downmixWeightings() const = 0;
    virtual QStringList logicalChannelLabels() const = 0;
    virtual int logicalChannelIndex(const QString &label) const = 0;

    // Bookkeeping, filled by the processor set-ups.
    virtual QList<DspInputChannel *> &ppmInputChannels() = 0;
    virtual QList<OutputData *> &ppmOutputData() = 0;
    virtual PpmDsp *ppmDsp() const = 0;
    virtual void setPpmDsp(PpmDsp *dsp) = 0;
    // The loudness and SPL processor of the group, or null.
    virtual Dsp *splDsp() const = 0;
    virtual void setSplDsp(Dsp *dsp) = 0;
    virtual QList<DspInputChannel *> &splInputChannels() = 0;
    virtual QList<SplOutputData *> &splOutputData() = 0;
    // The loudness output set by position: momentary, short-term,
    // integrated, range, true-peak maximum, momentary and short-term
    // maximum.
    virtual QList<OutputData *> &loudnessOutputData() = 0;
    virtual void setLoudnessSumIndex(int index) = 0;
    // The loudness processor's input of the group's first channel.
    virtual int getLastSplStartOffset() const = 0;

    // The group's loudness type, or null.
    virtual DspLoudnessType *dspLoudnessType() const = 0;
    // The channel mode's mono downmix for the loudness type: one Q20 weight
    // per channel, by logical channel, into `weights`; false (nothing
    // written) without a channel mode or a loudness type.
    virtual bool setupMonoDownmix(int *weights) const = 0;
    // Which loudness measurements the group's instruments need.
    virtual bool isIntegratedLoudnessUsed() const = 0;
    virtual bool isLoudnessRangeUsed() const = 0;
    virtual bool isLoudnessUsed() const = 0;
    // The radar instrument that measures the group's loudness, or null.
    virtual DspRadarInstrument *activeRadarInstrument() const = 0;
};

#endif
