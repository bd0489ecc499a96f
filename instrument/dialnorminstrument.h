#ifndef INSTRUMENT_DIALNORMINSTRUMENT_H
#define INSTRUMENT_DIALNORMINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "dsp/dspdialnorminstrument.h"
#include "instrument/instrument.h"
#include "menubase/event.h"
#include "utility/stopwatch.h"

class SplDsp;

enum DialnormMode { DialnormModeAuto, DialnormModeManual };

// Builds the DialnormMode item list (once, at start-up).
void initDialnormDefines();

// The equivalent continuous level (Leq) of chosen channels of a surround
// group over a timed interval, from which the view derives the dialogue
// normalisation value. The loudness processor integrates in one of its
// Leq/dialnorm groups; the instrument starts, stops and resets it through
// the group's control word, keeps the measuring time and ends the
// measurement when the interval is over (auto) or at 2:59:59 (manual).
class DialnormInstrument : public Instrument, public DspDialnormInstrument
{
public:
    using DialnormInstrumentEvent = MemberEvent<DialnormInstrument>;
    using DialnormInstrumentIntEvent = MemberIntEvent<DialnormInstrument>;

    // Control words of the instrument's Leq/dialnorm group: bit 0 the group
    // exists, bit 1 it integrates, bit 8 the integration restarts.
    enum LeqControl {
        LeqStopped = 0x001,
        LeqRunning = 0x003,
        LeqResetStopped = 0x101,
        LeqResetRunning = 0x103
    };
    // The longest measurement: 2:59:59.
    static constexpr int MaxSeconds = 2 * 3600 + 59 * 60 + 59;

    explicit DialnormInstrument(AudioGroup *group);
    ~DialnormInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    // Has the processor set up the Leq/dialnorm group, then stands at
    // 0:00:00, stopped.
    void setupDsp() override;
    MenuScreen *createMenu() override;
    // Ends a measurement whose time is over.
    void update() override;
    QString getClassName() const override;
    void startDspConfig() override;
    // Start, Stop, Reset.
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;
    // Start lit while measuring or at the end, Stop lit while stopped.
    void updateButtons() override;
    DspAudioGroup *dspAudioGroup() const override;
    // The Leq channel's numeric reference is full scale.
    void adjustLoudnessBallistik(int &word) override;
    bool isChannelSelected(int channel) const override;
    void setLeqDialnorm(SplDsp *processor, int groupIndex, OutputData *output) override;

    // Surround groups of a digital domain.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    // Sends the word for the instrument's group; nothing without one.
    void writeLeqControl(int word);
    // The interval of the auto mode from Hour, Minute and Second, each
    // within its range (never negative).
    int getDialnormAutoSeconds() const;
    ElapsedTime getElapsedTime() const;
    // Seconds measured, never negative.
    int elapsedSeconds() const;
    // Seconds left of the auto interval, never negative.
    int remainingSeconds() const;
    bool isTimeEnd() const;
    bool isRunning() const { return m_stopwatch.isRunning(); }
    // The user labels of the selected channels joined with "+".
    QString getSelectedChannelsLabel() const;
    // The Leq word of the measurement; 0 without the processor's group.
    int getSplDialnorm() const;
    int getSplLeq() const;

    void onStart();
    void onStop();
    void onReset();

    int leqDialnormGroupIndex() const { return m_leqDialnormGroupIndex; }
    SplDsp *splDsp() const { return m_splDsp; }
    OutputData *outputData() const { return m_outputData; }

    NumericAttribute<int> Hour;
    NumericAttribute<int> Minute;
    NumericAttribute<int> Second;
    IntListAttribute SelectedChannels;
    EnumAttribute<::DialnormMode> Mode;

private:
    void bind(const ActionPtr &action, void (DialnormInstrument::*method)());
    void showKeys();

    ActionPtr m_startAction;
    ActionPtr m_stopAction;
    ActionPtr m_resetAction;
    OutputData *m_outputData = nullptr;
    int m_leqDialnormGroupIndex = 0;
    SplDsp *m_splDsp = nullptr;
    Stopwatch m_stopwatch;
};

#endif // INSTRUMENT_DIALNORMINSTRUMENT_H
