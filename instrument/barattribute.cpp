/*
 * Registers each per-bar setting with its attribute name, translatable label and default. The
 * BarColorSource queries are answered by reading the colour attributes' current values, so a bar's
 * colours follow its settings as they change.
 */
#include "instrument/barattribute.h"

BarAttribute::BarAttribute()
{
    BargraphEnabled.init(this, "BargraphEnabled", QT_TRANSLATE_NOOP("Settings", "Bargraph Enabled"), true);
    NormalColorIndex.init(this, "NormalColorIndex", QT_TRANSLATE_NOOP("Settings", "Normal Color"), 13);
    OperationColorIndex.init(this, "OperationColorIndex", QT_TRANSLATE_NOOP("Settings", "Operation Color"), 29);
    OverColorIndex.init(this, "OverColorIndex", QT_TRANSLATE_NOOP("Settings", "Over Color"), 28);
    BackgroundColorIndex.init(this, "BackgroundColorIndex", QT_TRANSLATE_NOOP("Settings", "Background Color"), 1);
    PeakholdColorIndex.init(this, "PeakholdColorIndex", QT_TRANSLATE_NOOP("Settings", "Peakhold Color"), 7);
    ToleranceRange.init(this, "ToleranceRange", QT_TRANSLATE_NOOP("Settings", "Tolerance Range"), 0, 0, 10, 0, "dB");
}

BarAttribute::~BarAttribute() = default;

// Each colour getter returns the attribute's stored palette index, so an edited setting shows up
// at the next query.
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
