/*
 * Sets up an instrument colour index whose limits run from 0 to the last index of the installed
 * palettes.
 */
#include "datamodel/instrumentcolorattribute.h"

#include "datamodel/colorpalettes.h"

InstrumentColorAttribute::InstrumentColorAttribute() = default;

InstrumentColorAttribute::~InstrumentColorAttribute() = default;

void InstrumentColorAttribute::init(Data *owner, const QString &key, const QString &label, int value)
{
    const ColorPalettes *palettes = ColorPalettes::instance();
    // With no palettes installed the count is 1, so the range is 0 to 0.
    const int count = palettes ? palettes->instrumentColorCount() : 1;
    NumericAttribute<int>::init(owner, key, label, value, 0, count - 1, value, QString());
}
