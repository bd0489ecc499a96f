#ifndef INSTRUMENT_LOUDNESSNUMERICINSTRUMENT_H
#define INSTRUMENT_LOUDNESSNUMERICINSTRUMENT_H

#include "instrument/loudnessinstrument.h"

// The loudness values of an audio group as large numbers, one line per
// enabled bar of its seven (momentary, short-term, integrated, range and
// the three maxima).
class LoudnessNumericInstrument : public LoudnessInstrument
{
public:
    explicit LoudnessNumericInstrument(AudioGroup *group);
    ~LoudnessNumericInstrument() override;

    // A preset with fewer bars gets the missing ones, switched off.
    void load(ConfigXmlNode *element) override;
    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // The instrument has none.
    int getOrientation() const override;
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    bool isLraNeeded() override;

    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);
};

#endif // INSTRUMENT_LOUDNESSNUMERICINSTRUMENT_H
