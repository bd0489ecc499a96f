#ifndef INSTRUMENT_BARATTRIBUTE_H
#define INSTRUMENT_BARATTRIBUTE_H

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "menubase/barcolorsource.h"

// What may differ from bar to bar of a bar block: whether the bar shows, its
// five colours (instrument palette indexes) and a tolerance band.
class BarAttribute : public Data, public BarColorSource
{
public:
    BarAttribute();
    ~BarAttribute() override;

    int normalColorIndex() const override;
    int operationColorIndex() const override;
    int overColorIndex() const override;
    int backgroundColorIndex() const override;
    int peakholdColorIndex() const override;

    BoolAttribute BargraphEnabled;
    InstrumentColorAttribute NormalColorIndex;
    InstrumentColorAttribute OperationColorIndex;
    InstrumentColorAttribute OverColorIndex;
    InstrumentColorAttribute BackgroundColorIndex;
    InstrumentColorAttribute PeakholdColorIndex;
    NumericAttribute<int> ToleranceRange;
};

#endif // INSTRUMENT_BARATTRIBUTE_H
