#ifndef INSTRUMENT_RTAINSTRUMENT_H
#define INSTRUMENT_RTAINSTRUMENT_H

#include "config/channelmode/channelcombination.h"
#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "dsp/dsprtainstrument.h"
#include "instrument/groupchannels.h"
#include "instrument/instrument.h"
#include "instrument/programmeterdefines.h"
#include "instrument/rtadefines.h"
#include "menubase/event.h"

#include <vector>

// The real-time analyser: the spectrum of one selectable channel
// combination of its audio group in 1/3- or 1/6-octave bands, computed by a
// processor core of its own. The instrument holds the analyser's settings,
// its keys on three control-bar pages (main keys, input combinations,
// ballistics) and the outputs its processor set-up made for it.
class RtaInstrument : public Instrument, public DspRtaInstrument
{
public:
    using RtaInstrumentEvent = MemberEvent<RtaInstrument>;
    using RtaInstrumentIntEvent = MemberIntEvent<RtaInstrument>;

    static constexpr float MinimumReference = -18.0f;
    static constexpr float MaximumReference = 21.0f;

    explicit RtaInstrument(AudioGroup *group);
    ~RtaInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    // Forgets the outputs and the processor of the last set-up, which the
    // processor controller has deleted.
    void startDspConfig() override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    void onInputSelect();
    void onClose();
    void onDisplayHold();
    void onResolution();
    void onRange();
    void onBallistics();
    void onBallistics(int value);
    void onBallisticsImpulse();
    void onBallisticsFast();
    void onBallisticsSlow();
    void onBallisticsPeak();
    void onRefPlus();
    void onRefMinus();
    void onInputChannelCombination(int index);

    // "Rta3dB", "Rta6dB" or "Rta9dB".
    QString getResolutionName() const override;
    ChannelCombination getChannelCombination() const;
    bool isLfeSelected() const;
    bool isDisplayHeld() const;
    // The latest word of a band (row 2 of the analyser processor); 0 while
    // no processor serves the instrument.
    int getBandData(int band) const;

    const std::vector<ChannelCombination> &channelCombinations() const { return m_channelCombinations; }
    int controlbarPage() const { return m_controlbarPage; }
    RtaDsp *rtaDsp() const { return m_rtaDsp; }
    int outputCount() const { return int(m_outputDataList.size()); }
    const ActionPtr &peakholdResetAction() const { return m_peakholdResetAction; }
    const ActionPtr &displayHoldAction() const { return m_displayHoldAction; }

    // DspRtaInstrument
    DspAudioGroup *dspAudioGroup() const override;
    int range() const override;
    int filter() const override;
    bool highpassFilter() const override;
    int ballistics() const override;
    int weightingFilter() const override;
    // The stored level held to its declared range.
    float referenceLevel() const override;
    unsigned channelBitmask() const override;
    void setRtaDsp(RtaDsp *processor) override;
    void addOutputData(OutputData *output) override;

    EnumAttribute<RtaRange> Range;
    EnumAttribute<RtaFilter> Filter;
    BoolAttribute HighpassFilter;
    InstrumentColorAttribute BarNormalColorIndex;
    InstrumentColorAttribute BarOverColorIndex;
    InstrumentColorAttribute BarBackgroundColorIndex;
    EnumAttribute<RtaBarOrganization> BarOrganization;
    EnumAttribute<RtaResolution> Resolution;
    EnumAttribute<RtaBallistics> Ballistics;
    EnumAttribute<RtaWeightingFilter> WeightingFilter;
    EnumAttribute<::PeakholdFallbackTime> PeakholdFallbackTime;
    NumericAttribute<int> InputIndex;
    NumericAttribute<float> Settings;

private:
    struct KeyRecord
    {
        ActionPtr RtaInstrument::*action;
        const char *name;
        const char *label;
        void (RtaInstrument::*handler)();
    };
    static const KeyRecord keys[];

    const ChannelMode *channelModeOfGroup() const;
    void updateActionStates();
    void setPage(int page);
    void resetPeaks();
    void rewrite();

    ActionPtr m_inputSelectAction;
    ActionPtr m_closeAction;
    ActionPtr m_displayHoldAction;
    ActionPtr m_resolutionAction;
    ActionPtr m_rangeAction;
    ActionPtr m_ballisticsAction;
    ActionPtr m_ballisticsImpulseAction;
    ActionPtr m_ballisticsFastAction;
    ActionPtr m_ballisticsSlowAction;
    ActionPtr m_ballisticsPeakAction;
    ActionPtr m_peakholdResetAction;
    ActionPtr m_refPlusAction;
    ActionPtr m_refMinusAction;
    AudioGroup *m_audioGroup;
    GroupChannels m_groupChannels;
    int m_controlbarPage = 0;
    std::vector<ChannelCombination> m_channelCombinations;
    RtaDsp *m_rtaDsp = nullptr;
    // Owned by the processor controller, which deletes them when the next
    // configuration starts.
    std::vector<OutputData *> m_outputDataList;
};

#endif // INSTRUMENT_RTAINSTRUMENT_H
