#ifndef CONFIG_INSTRUMENTGROUP_AUDIOGROUP_H
#define CONFIG_INSTRUMENTGROUP_AUDIOGROUP_H

#include "config/channelmode/channelgroup.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroupdefines.h"
#include "config/instrumentgroup/groupdsploudnesstype.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/dataattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringlistattribute.h"
#include "dsp/dspaudiogroup.h"
#include "hardware/board/domain.h"

#include <QList>

class Dsp;
class DspInputChannel;
class DspRadarInstrument;
class OutputData;
class PpmDsp;
class SplOutputData;
class TrackLayout;

// The instrument group that measures audio: channels of one input domain
// with a channel layout (a shared ChannelMode) and a loudness standard (an
// owned LoudnessType), and the audio instruments that meter them. It keeps
// per channel the feeding domain input, a user label and an analogue
// reference, and records during a signal-processor configuration which
// processors, inputs and outputs serve it (those belong to the processor
// controller, never to the group). It answers the processor set-ups as their
// DspAudioGroup.
class AudioGroup : public InstrumentGroup, public ChannelGroup, public DspAudioGroup
{
public:
    AudioGroup();
    // Deletes the instruments first, while the group, its loudness type and
    // its records are whole, then its own members; mode and domain stay.
    ~AudioGroup() override;

    bool isAudioGroup() const override;
    bool isDigital() const override;
    // The common part, then "ChannelMode" and "Domain" by name when set.
    void save(ConfigXmlNode *element) override;
    // The loudness type, mode and domain first; the rest only when both mode
    // and domain are found. Lists are taken as stored and completed where
    // short; a channel list longer than mode and domain allow is cut.
    void load(ConfigXmlNode *element) override;
    // Whether load finds the channel mode and the domain that a group
    // element names.
    static bool findsModeAndDomain(ConfigXmlNode *element);
    MenuScreen *createMenu() override;
    QString getTypeName() const override;
    QStringList getInstrumentClassNames() const override;
    QStringList getHeldInstrumentClassNames() const override;
    QStringList getPossibleInstrumentClassNames() override;
    // Whether the processors can serve one more instrument of the class for
    // the group (after createInstrumentsForResourceTest); a class without a
    // processor test always can.
    static bool isInstrumentPossible(const QString &className, AudioGroup *group);
    Instrument *createInstrument(const QString &className) override;

    // ChannelGroup: the number of DomainIndices entries, and the user label
    // of a channel ("" outside the channels; the logical label where a loaded
    // list is short).
    int getChannelCount() const override;
    QString getUserChannelLabel(int channel) const override;

    // Channel layout. Setting mode or domain while the other is set rebuilds
    // the channels from scratch (initByModeAndDomain).
    void setChannelMode(::ChannelMode *mode);
    ::ChannelMode *getChannelMode() const;
    void setDomain(::Domain *domain);
    ::Domain *getDomain() const;
    // Only for a mode with a variable channel count: channels 0 to n - 1,
    // n limited by the mode and the domain's inputs.
    void setChannelCount(int count);
    // Takes the type (deleting the old one), deletes every instrument and
    // gives the type the standard weightings of the group's channels.
    void setLoudnessType(::LoudnessType *type);
    ::LoudnessType *getLoudnessType() const;
    std::vector<::ChannelMode *> getPossibleChannelModes() const;
    int getDomainIndex(int channel) const;
    void setDomainIndex(int channel, int domainIndex);
    // The FPGA input that feeds the channel; 255 (none) without a domain.
    int calculateAudioInputRouting(int channel) const override;
    bool isSingle() const;
    bool isStereo() const override;
    bool isMultichannel() const;
    bool isSurround() const;
    QString getChannelModeLabel() const;
    std::vector<TrackLayout *> getPossibleTrackLayouts() const;
    QString getLogicalChannelLabel(int channel) const;
    void setUserChannelLabel(int channel, const QString &label);
    // Slots 0 to 7, in tenths of a dBu; 60 for a slot the list lacks.
    int getAnalogCalibration(int slot) const;
    QString getAnalogCalibrationValue(int slot) const;
    QString getAnalogCalibrationButtonLabel(int channel) const;
    QString getLoudnessTypeLabel() const;
    bool isSplLoudnessType() const;
    // One weighting per logical channel of the mode: LFE off, L and R -3 dB,
    // the others -6 dB.
    std::vector<float> getDefaultDownmixWeightings() const;

    // The loudness measurement of all loudness instruments together.
    void startLoudness();
    void stopLoudness();
    void resetLoudness();
    bool isIntegratedLoudnessUsed() const override;
    bool isLoudnessRangeUsed() const override;
    bool isLoudnessUsed() const override;
    Instrument *getActiveRadarInstrument() const;
    void resetOutputPeakHolds();
    void updateOutputPeakHolds();

    // Signal-processor bookkeeping.
    void startDspConfig() override;
    int getLastPpmStartOffset() const override;
    int getLastSplStartOffset() const override;
    int getPpmInputChannelIndex(int n) const;

    void initByModeAndDomain();
    void initUserChannelLabels();
    void initAnalogCalibrations10();
    void initDownmixWeightings();

    // DspAudioGroup: what the processor set-ups read of the group.
    int pairInstrumentCount() const override;
    bool holdsProgramMeter() const override;
    int channelCount() const override;
    float dbFor0dbfs() const override;
    int analogCalibration(int channel) const override;
    int mcDspGroupIndex() const override;
    bool isDownmixMonitoring() const override;
    QList<float> downmixWeightings() const override;
    QStringList logicalChannelLabels() const override;
    int logicalChannelIndex(const QString &label) const override;
    QList<DspInputChannel *> &ppmInputChannels() override;
    QList<OutputData *> &ppmOutputData() override;
    PpmDsp *ppmDsp() const override;
    void setPpmDsp(PpmDsp *dsp) override;
    Dsp *splDsp() const override;
    // The group's loudness type as the loudness output data read it (it
    // follows setLoudnessType), or null without one.
    DspLoudnessType *dspLoudnessType() const override;
    // What the loudness, SPL and multicorrelator set-ups read and record.
    void setMcDspGroupIndex(int index) override;
    // The mode's type number and layout code; -1 and 0 without a mode.
    int channelModeType() const override;
    int layoutCode() const override;
    void setSplDsp(Dsp *dsp) override;
    QList<DspInputChannel *> &splInputChannels() override;
    QList<SplOutputData *> &splOutputData() override;
    QList<OutputData *> &loudnessOutputData() override;
    void setLoudnessSumIndex(int index) override;
    // The mode's mono downmix for the loudness type into `weights`; false,
    // nothing written, without a mode or a type.
    bool setupMonoDownmix(int *weights) const override;
    // The active radar as the processors see it, or null.
    DspRadarInstrument *activeRadarInstrument() const override;

    // Not in the Data list: the group stores the mode's and the domain's
    // names itself. The mode and the domain are shared; the loudness type
    // is the group's own.
    DataAttribute<::ChannelMode> ChannelMode{false};
    DataAttribute<::Domain> Domain{false};
    IntListAttribute DomainIndices;
    StringListAttribute UserChannelLabels;
    DataAttribute<::LoudnessType> LoudnessType{true};
    IntListAttribute AnalogCalibrations10;
    NumericAttribute<float> DbFor0dbfs;

    // Filled by the processor set-ups, emptied by startDspConfig.
    QList<DspInputChannel *> m_ppmInputChannels;
    QList<DspInputChannel *> m_splInputChannels;
    // Momentary, short-term, integrated, loudness range, true-peak maximum,
    // momentary maximum, short-term maximum.
    QList<OutputData *> m_loudnessOutputData;
    QList<OutputData *> m_ppmOutputData;
    QList<SplOutputData *> m_splOutputData;
    int m_loudnessSumIndex = 0;
    PpmDsp *m_ppmDsp = nullptr;
    Dsp *m_splDsp = nullptr;
    int m_mcDspGroupIndex = -1;

    EnumAttribute<::MonitoringMode> MonitoringMode;
    FloatListAttribute DownmixWeightings;
    bool m_loudnessRunning = true;

private:
    // The channel count mode and domain allow: the mode's count, limited to
    // the domain's inputs when a domain is set.
    int channelLimit() const;
    // Fills short UserChannelLabels and AnalogCalibrations10 lists with the
    // defaults and cuts a channel list longer than channelLimit().
    void boundLoadedLists();

    // Answers from the group's current type; handed out by the const
    // accessor the processors use.
    mutable GroupDspLoudnessType m_dspLoudnessType{this};
};

#endif // CONFIG_INSTRUMENTGROUP_AUDIOGROUP_H
