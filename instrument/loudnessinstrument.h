#ifndef INSTRUMENT_LOUDNESSINSTRUMENT_H
#define INSTRUMENT_LOUDNESSINSTRUMENT_H

#include "datamodel/dataattribute.h"
#include "dsp/dspinstrument.h"
#include "instrument/barconfig.h"
#include "instrument/barinstrument.h"
#include "menubase/event.h"

#include <vector>

class IntegratedOutputData;
class ItuBarConfig;
class LoudnessType;
class LraOutputData;
class OutputData;
class ShortOutputData;

// The common base of the loudness meters of an audio group. All of them
// read the group's one set of loudness outputs and measure together: a key
// on any of them starts, stops, pauses or resets every loudness instrument
// of the group through the group.
class LoudnessInstrument : public BarInstrument, public DspInstrument
{
public:
    using LoudnessInstrumentEvent = MemberEvent<LoudnessInstrument>;
    using LoudnessInstrumentIntEvent = MemberIntEvent<LoudnessInstrument>;

    // Positions in the group's loudness output list.
    enum Output {
        MomentaryOutput,
        ShortOutput,
        IntegratedOutput,
        LraOutput,
        TruePeakMaxOutput,
        MomentaryMaxOutput,
        ShortMaxOutput,
        OutputCount
    };

    LoudnessInstrument(AudioGroup *group, bool withLraBar, bool withMaxBars);
    ~LoudnessInstrument() override;

    QString getLabel() const override;
    QString getClassName() const override;
    // Starts the measurement, except while the menu is open.
    void setupDsp() override;
    void updateInThread() override;
    // Start, Stop, ResetLoudness, StartWithReset, Pause.
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;
    bool isMeasuring() override;
    void updateButtons() override;
    bool isIntegratedNeeded() override;
    bool isMaxNeeded() override;
    DspAudioGroup *dspAudioGroup() const override;

    // The accumulating outputs (integrated, range, maxima) of the group.
    virtual void start();
    virtual void stop();
    virtual void resetLoudness();
    // The keys: they act on the whole group.
    virtual void onStart();
    virtual void onStartWithReset();
    virtual void onPause();
    virtual void onStop();
    virtual void onResetLoudness();
    // The group's loudness-running flag.
    virtual bool isRunning() const;

    // A copy of the group's loudness outputs (empty without group or before
    // the processors are set up).
    std::vector<OutputData *> getOutputData() const;
    // The bar and number words of output i; 0 outside the list.
    int getDspData(int index) const;
    int getDspDataNum(int index) const;
    // The number text of output i in the instrument's own buffer, valid
    // until the next call on this instrument; empty without a valid value.
    // The range (index 3) never shows below 0 and takes no level offset.
    const char *getNumDisplayValue(int index);

    OutputData *getMomentaryOutputData() const;
    int getMomentary() const;
    int getMomentaryNum() const;
    ShortOutputData *getShortOutputData() const;
    int getShort() const;
    int getShortNum() const;
    // -100 without a short-term output.
    float getShortDb() const;
    IntegratedOutputData *getIntegratedOutputData() const;
    int getIntegrated() const;
    int getIntegratedNum() const;
    // 0 without an integrated output.
    float getIntegratedDb() const;
    LraOutputData *getLraOutputData() const;
    // Clears the peak hold of every loudness output of the group.
    void resetOutputPeakHolds();

    ItuBarConfig *getBarConfig() const;
    AudioGroup *audioGroup() const { return m_audioGroup; }
    LoudnessType *loudnessType() const;
    int numericOffset() const { return m_numericOffset; }

    DataAttribute<::BarConfig> BarConfig{true};

protected:
    ActionPtr m_startAction;
    ActionPtr m_stopAction;
    ActionPtr m_pauseAction;
    ActionPtr m_resetLoudnessAction;
    ActionPtr m_startWithResetAction;

private:
    // Start or stop of every accumulating output.
    void setAccumulating(bool running);
    void bind(const ActionPtr &action, void (LoudnessInstrument::*method)());

    AudioGroup *m_audioGroup;
    int m_minDisplayTenths = 0;
    int m_maxDisplayTenths = 0;
    int m_numericOffset = 0;
    char m_numText[32] = {};
};

#endif // INSTRUMENT_LOUDNESSINSTRUMENT_H
