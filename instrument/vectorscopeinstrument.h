#ifndef INSTRUMENT_VECTORSCOPEINSTRUMENT_H
#define INSTRUMENT_VECTORSCOPEINSTRUMENT_H

#include "config/channelmode/channelcombination.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "dsp/dspvectorscopeinstrument.h"
#include "instrument/groupchannels.h"
#include "instrument/instrument.h"
#include "instrument/vectorscopedefines.h"
#include "menubase/event.h"

#include <vector>

// The vectorscope of a stereo or surround group: the samples of a channel
// pair (or, in surround groups, of the front and the surround pair) plotted
// against each other by a vectorscope processor, over an L/R or M/S grid.
// The instrument holds the settings and keys and chooses the channels; the
// processor reads them when it writes its configuration.
class VectorscopeInstrument : public Instrument, public DspVectorscopeInstrument
{
public:
    using VectorscopeInstrumentEvent = MemberEvent<VectorscopeInstrument>;
    using VectorscopeInstrumentIntEvent = MemberIntEvent<VectorscopeInstrument>;

    explicit VectorscopeInstrument(AudioGroup *group);
    ~VectorscopeInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    // The processor's set-up; the input key is lit in four-channel display.
    void setupDsp() override;
    // Forgets the processor of the last set-up, which is gone.
    void startDspConfig() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    // A stereo or surround group.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    void onInputSelect();
    void onMode();
    void onGridType();
    void onClose();
    void onInputChannelCombination(int index);

    // The group channels shown as L and R: the selected pair's, or the
    // mode's logical L and R when the selection is no pair; -1 without a
    // channel mode.
    int getLChannelIndex() const;
    int getRChannelIndex() const;
    // The mode's logical surround pair for the four-channel display.
    int getLSChannelIndex() const;
    int getRSChannelIndex() const;
    QString getLChannelLabel() const;
    QString getRChannelLabel() const;
    QString getLSChannelLabel() const;
    QString getRSChannelLabel() const;
    // The selected pair, or an empty combination outside the list.
    ChannelCombination getChannelCombination() const;
    bool isFourChannelPossible() const;

    const std::vector<ChannelCombination> &channelCombinations() const { return m_channelCombinations; }
    int controlbarPage() const { return m_controlbarPage; }
    // The processor of the last set-up, null without one.
    VscDsp *vscDsp() const { return m_vscDsp; }
    // 0 or 1 on a processor shared by two vectorscopes, else 2.
    int dualDspSlot() const { return m_dualDspSlot; }
    int pointMode() const { return m_pointMode; }

    // DspVectorscopeInstrument
    DspAudioGroup *dspAudioGroup() const override;
    int channelMode() const override;
    int agc() const override;
    std::vector<int> selectedChannels() const override;
    void setVscDsp(VscDsp *processor) override;
    void setTraceIndex(int index) override;

    InstrumentColorAttribute WaveformColorIndex;
    InstrumentColorAttribute GridColorIndex;
    EnumAttribute<VectorscopeGridLine> GridLine;
    EnumAttribute<VectorscopeGridType> GridType;
    EnumAttribute<VectorscopeAgc> Agc;
    EnumAttribute<VectorscopeChannelMode> ChannelMode;
    NumericAttribute<int> InputIndex;

private:
    const ::ChannelMode *channelModeOfGroup() const;
    int logicalChannel(const char *label) const;
    int pairChannel(int position, const char *fallback) const;
    bool isStereoGroup() const;
    // The labels of the Mode and Grid keys, with the current choice braced.
    void labelKeys();
    void writeConfig();
    static void updateControlbar();

    ActionPtr m_inputSelectAction;
    ActionPtr m_modeAction;
    ActionPtr m_gridAction;
    ActionPtr m_closeAction;
    int m_controlbarPage = 0;
    AudioGroup *m_audioGroup;
    GroupChannels m_groupChannels;
    std::vector<ChannelCombination> m_channelCombinations;
    VscDsp *m_vscDsp = nullptr;
    int m_dualDspSlot = 2;
    int m_pointMode = 2;
};

#endif // INSTRUMENT_VECTORSCOPEINSTRUMENT_H
