#ifndef INSTRUMENT_MOVINGCOILINSTRUMENT_H
#define INSTRUMENT_MOVINGCOILINSTRUMENT_H

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/movingcoildefines.h"
#include "instrument/programmeterinstrument.h"
#include "menubase/event.h"
#include "view/widgetpointer.h"

#include <vector>

// The needle meter of a stereo or single audio group: one or two simulated
// moving-coil faces whose needles show programme level with PPM or VU
// ballistics, or loudness, for L/R or for M/S. It is a programme meter that
// keeps its scale and integration time within what a needle meter offers,
// picks the value each needle shows and has its own five keys.
class MovingCoilInstrument : public ProgramMeterInstrument
{
public:
    using MovingCoilInstrumentEvent = MemberEvent<MovingCoilInstrument>;
    using MovingCoilInstrumentIntEvent = MemberIntEvent<MovingCoilInstrument>;

    explicit MovingCoilInstrument(AudioGroup *group);
    ~MovingCoilInstrument() override;

    // validateSettings, then the programme meter's save.
    void save(ConfigXmlNode *element) override;
    // The programme meter's load, then validateSettings.
    void load(ConfigXmlNode *element) override;
    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getOrientation() const override;
    // The view is remembered weakly: it reads null once the view is gone.
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;
    bool isVu() const override;
    bool isMovingCoil() const override;

    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    QStringList getPossibleScales() const;
    std::vector<int> getPossibleIntegrationTimeValues() const;
    std::vector<int> getPossibleArrangements() const;
    std::vector<int> getPossibleTypes() const;
    std::vector<int> getPossiblePeakIndicators() const;
    // Forces scale, integration time, arrangement, type and peak indicator
    // into the lists above; an empty list leaves its setting alone.
    void validateSettings();

    bool isSGainPossible() const;
    bool isTypeSwitchPossible() const;
    bool isLrPpmShown() const;
    bool isMsShown() const;

    // Needle i (0 and 1 the main pair, 2 and 3 always M and S): its bar word
    // (8388607 = full scale), numeric word, text and label; 0, " " and false
    // outside the values.
    int getNeedle(int index) const;
    int getNeedleNum(int index) const;
    const char *getNeedleNumDisplayValue(int index);
    QString getNeedleLabel(int index) const;
    bool isPeakIndicatorOn(int index);
    bool isBritishPeakAbove(int index);

    // The view's widgets read it: the Memory key is held.
    bool isMemoryShown() const { return m_memoryShown; }
    // The newest view while it exists, else null.
    Widget *getView() const { return m_view.get(); }

    // Key callbacks.
    void onGainPressed();
    void onGainReleased();
    void onSGain();
    void onMemoryPressed();
    void onMemoryReleased();
    void onResetMemory();
    void onTypeSwitch();

    EnumAttribute<::MovingCoilMode> MovingCoilMode;
    EnumAttribute<::MovingCoilArrangement> MovingCoilArrangement;
    EnumAttribute<::MovingCoilType> MovingCoilType;
    EnumAttribute<::MovingCoilPeakIndicator> MovingCoilPeakIndicator;
    BoolAttribute NumericEnabled;
    NumericAttribute<float> BritishPeakThreshold;

    bool m_memoryShown = false;
    // Gain, Memory and Reset Memory are the programme meter's keys.
    ActionPtr m_sGainAction;
    ActionPtr m_typeAction;

private:
    enum Source { SourceSumDiff, SourceSpl, SourcePpm };
    // Which programme-meter value a needle reads, and at which index.
    Source needleSource(int index, int *sourceIndex) const;
    bool isDualPlusMs() const;
    bool isLoudnessMode() const;
    bool isSingleGroup() const;

    WidgetPointer m_view;
};

#endif // INSTRUMENT_MOVINGCOILINSTRUMENT_H
