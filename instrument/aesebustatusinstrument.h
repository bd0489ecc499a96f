#ifndef INSTRUMENT_AESEBUSTATUSINSTRUMENT_H
#define INSTRUMENT_AESEBUSTATUSINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "dsp/dspinstrument.h"
#include "instrument/instrument.h"
#include "instrument/statusinstrumentdefines.h"
#include "menubase/event.h"

#include <vector>

class PpmDsp;

// The AES3 channel status of the inputs of one digital audio group, on four
// pages: the decoded channel status of one channel, its raw bytes, a summary
// line per channel and the audio bits per channel. The instrument keeps the
// page (saved), the channel shown and the active/data choice, and reaches
// the programme-meter processor's moving-bits words; its view reads the
// receiver status itself.
class AesEbuStatusInstrument : public Instrument, public DspInstrument
{
public:
    using AesEbuStatusInstrumentEvent = MemberEvent<AesEbuStatusInstrument>;
    using AesEbuStatusInstrumentIntEvent = MemberIntEvent<AesEbuStatusInstrument>;

    // The processor row of the moving-bits words: 16 words of bits that
    // change, then 16 words of the sample bits, one each per input.
    static constexpr int MovingBitsRow = 8;
    static constexpr int MovingBitsWords = 32;

    explicit AesEbuStatusInstrument(AudioGroup *group);
    ~AesEbuStatusInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    void startDspConfig() override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    DspAudioGroup *dspAudioGroup() const override;
    void setPpmDsp(PpmDsp *dsp) override;

    // A moving-bits word; 0 without a processor or outside the row.
    int getPpmMovingBits(int index) const;
    bool hasPpmDsp() const { return m_ppmDsp != nullptr; }
    int getMode() const { return int(m_mode.getValue()); }
    int getCurrentChannel() const { return m_currentChannel; }
    int getActiveBits() const { return m_activeBits; }
    // The channels of the parent group (0 without one).
    int getChannelCount() const;

    void onChannelStatus();
    void onChannelBinary();
    void onCommon();
    void onAudio();
    void onActive();
    void onData();
    void onNextChannel();
    void onPrevChannel();

    // A digital input domain.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    EnumAttribute<AesEbuStatusMode> m_mode;

private:
    void setMode(AesEbuStatusMode mode);
    void keysChanged();

    ActionPtr m_channelStatusAction;
    ActionPtr m_channelBinaryAction;
    ActionPtr m_commonAction;
    ActionPtr m_audioAction;
    ActionPtr m_activeAction;
    ActionPtr m_dataAction;
    ActionPtr m_nextChannelAction;
    ActionPtr m_prevChannelAction;
    AudioGroup *m_audioGroup;
    int m_currentChannel = 0;
    int m_activeBits = 0;
    PpmDsp *m_ppmDsp = nullptr;
};

#endif // INSTRUMENT_AESEBUSTATUSINSTRUMENT_H
