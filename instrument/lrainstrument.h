#ifndef INSTRUMENT_LRAINSTRUMENT_H
#define INSTRUMENT_LRAINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/loudnessinstrument.h"

class MeterScale;

enum LraMode {
    LraModeBar,
    LraModeMagicEyeAbsolute,
    LraModeMagicEyeRelative,
    LraModeMagicEyeRelativeNumeric
};
enum LraRange { LraRange6, LraRange10, LraRange20, LraRange30 };
enum LraColorAssignment { LraColorAssignmentIndividual, LraColorAssignmentBlend, LraColorAssignmentSwap };

// Builds the LraMode, LraRange and LraColorAssignment item lists (once, at
// start-up).
void initLraDefines();

// The loudness range of an audio group as a bar from 0 LU or as a magic eye
// (centred on 0 LU, or on the integrated loudness on the loudness scale),
// coloured by three zones.
class LraInstrument : public LoudnessInstrument
{
public:
    using LraInstrumentEvent = MemberEvent<LraInstrument>;
    using LraInstrumentIntEvent = MemberIntEvent<LraInstrument>;

    explicit LraInstrument(AudioGroup *group);
    ~LraInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    // Chooses the scale by Mode and Range, starts the measurement and has
    // the group's outputs (with the range) made.
    void setupDsp() override;
    void startDspConfig() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    bool isLraNeeded() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;
    void start() override;
    void stop() override;
    void resetLoudness() override;

    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);
    // The scale name of a mode and range.
    static QString scaleNameFor(int mode, int range, const LoudnessType *loudnessType);

    // The range with one decimal; empty without a range output.
    const char *getLraText() const;
    // The range in LU; 0 without a range output.
    float getLra() const;
    bool isMagicEyeRelative() const;
    const MeterScale *meterScale() const { return m_meterScale; }

    InstrumentColorAttribute CenterRangeColorIndex;
    InstrumentColorAttribute ComfortZoneColorIndex;
    InstrumentColorAttribute WarningRangeColorIndex;
    InstrumentColorAttribute BlendColorIndex;
    NumericAttribute<float> CenterRange;
    NumericAttribute<float> ComfortZone;
    EnumAttribute<::LraMode> Mode;
    EnumAttribute<::LraRange> Range;
    EnumAttribute<::LraColorAssignment> ColorAssignment;

private:
    const MeterScale *m_meterScale = nullptr;
    LraOutputData *m_lraOutputData = nullptr;
};

#endif // INSTRUMENT_LRAINSTRUMENT_H
