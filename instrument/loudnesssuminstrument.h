#ifndef INSTRUMENT_LOUDNESSSUMINSTRUMENT_H
#define INSTRUMENT_LOUDNESSSUMINSTRUMENT_H

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/programmeterdefines.h"

// The summed loudness of an audio group as up to three bars (momentary,
// short-term, integrated), each with a tolerance zone around the target
// level, a number under the bar and a peak hold.
class LoudnessSumInstrument : public LoudnessInstrument
{
public:
    explicit LoudnessSumInstrument(AudioGroup *group);
    ~LoudnessSumInstrument() override;

    // Converts presets from before the per-bar tolerance.
    void load(ConfigXmlNode *element) override;
    QString getLabel() const override;
    Widget *createView(int x, int y, int width, int height) override;
    // Starts the measurement, has the group's loudness outputs made and
    // keeps a peak hold of at least the first timed mode on them.
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    // "Momentary", "Short" and "Integrated", each with "Name" and "Level".
    void saveReadings(ConfigXmlNode *element) override;
    // The loudness keys, then ResetPeakhold while peak hold is on.
    std::vector<ActionPtr> getAllActions() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    ActionPtr resetPeakholdAction() const { return m_resetPeakholdAction; }

    NumericAttribute<int> AlarmThreshold;
    EnumAttribute<::AlarmHold> AlarmHold;
    BoolAttribute NumericOn;

private:
    ActionPtr m_resetPeakholdAction;
};

#endif // INSTRUMENT_LOUDNESSSUMINSTRUMENT_H
