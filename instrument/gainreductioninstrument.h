#ifndef INSTRUMENT_GAINREDUCTIONINSTRUMENT_H
#define INSTRUMENT_GAINREDUCTIONINSTRUMENT_H

#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringlistattribute.h"
#include "instrument/barinstrument.h"

class AudioGroup;
class MeterScale;

// Bars that show the gain reduction of a mixing console's dynamics
// processors: the remote-control client subscribes one console meter per
// bar, chosen by Routing; the views poll the meters every frame. No factory
// creates it.
class GainReductionInstrument : public BarInstrument
{
public:
    explicit GainReductionInstrument(AudioGroup *group);
    ~GainReductionInstrument() override;

    QString getLabel() const override;
    // 0: neither horizontal nor vertical, whatever BarOrientation holds.
    int getOrientation() const override;
    Widget *createView(int x, int y, int width, int height) override;
    // Hands the console's address and stream to the remote-control client
    // and subscribes the routed meters; sets up no signal processor.
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    // 1 for a fixed channel layout, the channel count for a multichannel
    // group.
    int getBarCount() const;
    // Bar i's routed meter: a new value has arrived, and its reduction in
    // dB. A bar without a routing entry (a preset's shorter list) reads no
    // data and 0.
    bool isMeterChanged(int bar) const;
    float getMeterReduction(int bar) const;
    // Bar i's label; empty without an entry.
    QString getBarLabel(int bar) const;
    // The "GRM" scale, or the registry's fallback scale.
    const MeterScale *getScale() const { return m_scale; }

    InstrumentColorAttribute BelowMarkerColorIndex;
    InstrumentColorAttribute OverMarkerColorIndex;
    NumericAttribute<float> Marker;
    IntListAttribute Routing;
    StringListAttribute Labels;

private:
    // The client's parameter number of bar i's meter, or -1 without one.
    int parameterOf(int bar) const;

    AudioGroup *m_audioGroup;
    const MeterScale *m_scale;
};

#endif // INSTRUMENT_GAINREDUCTIONINSTRUMENT_H
