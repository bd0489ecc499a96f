#include "instrument/barattribute.h"

BarAttribute::BarAttribute()
{
    BargraphEnabled.init(this, "BargraphEnabled", "Bargraph Enabled", true);
    NormalColorIndex.init(this, "NormalColorIndex", "Normal Color", 13);
    OperationColorIndex.init(this, "OperationColorIndex", "Operation Color", 29);
    OverColorIndex.init(this, "OverColorIndex", "Over Color", 28);
    BackgroundColorIndex.init(this, "BackgroundColorIndex", "Background Color", 1);
    PeakholdColorIndex.init(this, "PeakholdColorIndex", "Peakhold Color", 7);
    ToleranceRange.init(this, "ToleranceRange", "Tolerance Range", 0, 0, 10, 0, "dB");
}

BarAttribute::~BarAttribute() = default;

int BarAttribute::normalColorIndex() const
{
    return NormalColorIndex.value;
}

int BarAttribute::operationColorIndex() const
{
    return OperationColorIndex.value;
}

int BarAttribute::overColorIndex() const
{
    return OverColorIndex.value;
}

int BarAttribute::backgroundColorIndex() const
{
    return BackgroundColorIndex.value;
}

int BarAttribute::peakholdColorIndex() const
{
    return PeakholdColorIndex.value;
}
