#ifndef INSTRUMENT_MONITORINGINSTRUMENT_H
#define INSTRUMENT_MONITORINGINSTRUMENT_H

#include "instrument/loudnessinstrument.h"

class MeterScale;

// The level of the unit's monitoring output as a listening level in dB(A)
// SPL: the view's bar sets it, the Mute and Dim keys silence or lower it.
// The level becomes the two gains of the programme-meter processor's
// monitoring block; the instrument measures nothing. The monitoring settings
// are the unit's (GlobalConfig), read at each use.
class MonitoringInstrument : public LoudnessInstrument
{
public:
    using MonitoringInstrumentEvent = MemberEvent<MonitoringInstrument>;

    // 78 dB(A) SPL is the level at which the first gain is 0 dB.
    static constexpr float UnityLevel = 78.0f;
    // The second gain lies this much below the first.
    static constexpr double SecondGainOffset = 3.5;
    // The gain of a muted output: a coefficient of 0.
    static constexpr float MutedGain = -999.0f;

    explicit MonitoringInstrument(AudioGroup *group);
    ~MonitoringInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    // Fills the processor's monitoring block without sending it: it goes out
    // with the processor's configuration. No loudness set-up, no start.
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    // Mute and Dim only; the loudness keys are neither offered nor saved.
    std::vector<ActionPtr> getAllActions() override;
    // The view binds the keys.
    void initActionCallbacks() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    // Only on the SDI mainboard, whose processor has the monitoring block.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);
    // The level at most the maximum SPL level (no limit while that is
    // switched off), its gains into the processor's block, sent at once when
    // `write` is set. Without a programme-meter processor only the level is
    // kept.
    void setLevel(float level, bool write);
    // Mute wins over Dim (Dim goes off, its key unlit); the gains are sent.
    void updateLevelForDimMute();
    // The number of the monitoring channel: none.
    const char *getSecondNumDisplayValue() const { return ""; }
    // The gains in dB for the current level, Mute and Dim.
    float firstGain() const;
    float secondGain() const;

    bool m_dim = false;
    bool m_mute = false;
    float m_level;
    const MeterScale *m_meterScale;
    ActionPtr m_muteAction;
    ActionPtr m_dimAction;

private:
    float limited(float level) const;
};

#endif // INSTRUMENT_MONITORINGINSTRUMENT_H
