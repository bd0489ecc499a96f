#ifndef INSTRUMENT_PROGRAMMETERINSTRUMENT_H
#define INSTRUMENT_PROGRAMMETERINSTRUMENT_H

#include "config/integrationtime.h"
#include "datamodel/boolattribute.h"
#include "datamodel/dataattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "dsp/dspprogrammeterinstrument.h"
#include "instrument/barconfig.h"
#include "instrument/barinstrument.h"
#include "instrument/programmeterdefines.h"
#include "instrument/tracklayout.h"

#include <QList>

#include <memory>
#include <vector>

class LoudnessBarConfig;
class LoudnessType;
class MeterScale;
class OutputData;
class PpmDsp;

// The main level meter of an audio group: one programme-level bar per
// channel (PPM, true-peak or VU ballistics, as its scale says) beside the
// loudness bars of the group's loudness type, in one of six arrangements,
// with numeric read-outs, over lamps, a spot correlator for stereo groups
// and the keys Gain, Memory, Reset Memory and Reset Peakhold. The processors
// hand it its output data when the measuring screen is built.
class ProgramMeterInstrument : public BarInstrument, public DspProgramMeterInstrument
{
public:
    explicit ProgramMeterInstrument(AudioGroup *group);
    ~ProgramMeterInstrument() override;

    // Instrument::save, then "TrackLayout" with the layout's name.
    void save(ConfigXmlNode *element) override;
    // Instrument::load, then the layout named by "TrackLayout" (the default
    // layout for a name no built-in layout bears).
    void load(ConfigXmlNode *element) override;
    QString getLabel() const override;
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    // "PeakNumeric" and "LoudNumeric" with one "Level" per channel.
    void saveReadings(ConfigXmlNode *element) override;
    void startDspConfig() override;
    std::vector<ActionPtr> getAllActions() override;
    void setupBallistik(int channel, int *words) override;
    void calculateSplBallistik(int &firstWord) override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;
    virtual ::LoudnessBarConfig *getLoudnessBarConfig() const;
    virtual DataAttribute<::BarConfig> *getLoudnessBarConfigAttribute();
    // The PPM scale's name begins with "vu" in any letter case.
    bool isVu() const override;
    bool isMovingCoil() const override;

    // What the programme-meter processor asks while it sets the meter up.
    DspAudioGroup *dspAudioGroup() const override;
    QString scaleName() const override;
    int integrationTime() const override;
    int dcFilter() const override;
    bool spotCorrelatorEnabled() const override;
    int barStyle() const override;
    void setPpmDsp(PpmDsp *dsp) override;
    void setCorrelatorIndex(int index) override;
    void setSumDiffGroup(int *group, int firstChannel) override;
    void updateSumDiffGains() override;
    void addPpmBalOutputData(OutputData *output) override;
    void addSplOutputData(OutputData *output) override;
    void clearPpmBalOutputData();
    void clearSplOutputData();
    // updateSumDiffGains, then the processor writes its configuration.
    void applySumDiffGains();

    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);
    static std::vector<int> getPossibleBarStyles(ProgramMeterInstrument *instrument);
    static std::vector<int> getPossibleNumericTypes();
    static EnumItemList<::IntegrationTime> getPossibleIntegrationTimes(ProgramMeterInstrument *instrument);
    // No instrument of the loaded preset is measuring loudness.
    static bool isGainPossible();

    // Value getters by channel index: 0, -1, " " or false outside the lists.
    int getPpmBal(int index) const;
    int getPpmBalNum(int index) const;
    const char *getPpmBalNumDisplayValue(int index);
    int getSpl(int index) const;
    int getSplNum(int index) const;
    const char *getSplNumDisplayValue(int index);
    int getSumDiff(int index) const;
    int getSumDiffNum(int index) const;
    const char *getSumDiffNumDisplayValue(int index);
    int getSpotCorrelatorValue() const;
    int getPpmDspNumber() const;
    int getSplDspNumber() const;
    int getPpmDspIndex(int index) const;
    int getSplDspIndex(int index) const;
    bool isOver(int index);
    bool isTruepeak() const;
    // The headroom at which the views anchor the PPM scale, in dB.
    float getPpmScaleOffset();
    // Never null: the default layout stands for none.
    ::TrackLayout *getTrackLayout() const;
    void setTrackLayout(::TrackLayout *layout);
    void setGain(bool on);
    bool isGainOn() const { return m_gainOn; }
    void configByGroup(AudioGroup *group);

    // Bar layout of the one or two blocks.
    int getEnabledBarSpan() const;
    bool isSplitAlongBars() const;
    int getPpmBarCount() const;
    int getLoudnessBarCount() const;
    bool isSpotCorrelatorShown();

    ::BarConfig *getPpmBarConfig() const { return PpmBarConfig.getObject(); }
    // The layout with an empty name and no tracks.
    static ::TrackLayout *defaultTrackLayout();

    EnumAttribute<::BarStyle> BarStyle;
    DataAttribute<::TrackLayout> TrackLayout{false};
    EnumAttribute<::NumericType> NumericType;
    EnumAttribute<::IndicatorType> IndicatorType;
    DataAttribute<::BarConfig> PpmBarConfig{true};
    DataAttribute<::BarConfig> LoudnessBarConfig{true};
    BoolAttribute SpotCorrelatorEnabled;
    BoolAttribute AnalogTruepeakOver;
    NumericAttribute<int> VuLead;
    EnumAttribute<::SumDiffMode> SumDiffMode;

    ActionPtr m_gainAction;
    ActionPtr m_memoryAction;
    ActionPtr m_resetMemoryAction;
    ActionPtr m_resetPeakholdAction;

    AudioGroup *m_audioGroup;
    QList<OutputData *> m_ppmOutputData;
    QList<OutputData *> m_loudnessOutputData;
    PpmDsp *m_ppmDsp = nullptr;
    int m_correlatorIndex = 0;
    const MeterScale *m_ppmScale = nullptr;
    int m_ppmNumericMin = -9999;
    int m_ppmNumericMax = 9999;
    int m_loudnessNumericMin = -9999;
    int m_loudnessNumericMax = 9999;
    bool m_gainOn = false;
    std::shared_ptr<BarBlockGeometry> m_loudnessBarInstrumentDimension;
    int m_sumDiffChannel = 0;
    // The processor's mix group: group, first channel, M and S gain words.
    int *m_sumDiffGains = nullptr;
    bool m_sGain = false;

protected:
    LoudnessType *loudnessType() const;
    // Value `row` of the index-th loudness output, 0 without one.
    int loudnessRow(int index, int row) const;

private:
    // Text of a PPM-type numeric word into buffer (blank while the gain is
    // on or below the scale's numeric range).
    const char *ppmText(int word, char *buffer, size_t size);
    void markText(int word, char *buffer, size_t size) const;
    // Whether bar i of the PPM or loudness block is enabled.
    bool ppmEnabled(int index) const;
    bool loudnessEnabled(int index) const;
    int barCount() const;
    bool isStereoGroup() const;
    bool isDigitalGroup() const;

    static const size_t textSize = 32;
    char m_ppmText[textSize] = {};
    char m_splText[textSize] = {};
    char m_sumDiffText[textSize] = {};
};

#endif // INSTRUMENT_PROGRAMMETERINSTRUMENT_H
