/*
 * Sets up an identifier colour index whose limits run from 0 to the last index of the installed
 * palettes.
 */
#include "datamodel/identifiercolorattribute.h"

#include "datamodel/colorpalettes.h"

IdentifierColorAttribute::IdentifierColorAttribute() = default;

IdentifierColorAttribute::~IdentifierColorAttribute() = default;

void IdentifierColorAttribute::init(Data *owner, const QString &key, const QString &label, int value)
{
    const ColorPalettes *palettes = ColorPalettes::instance();
    // With no palettes installed the count is 1, so the range is 0 to 0.
    const int count = palettes ? palettes->identifierColorCount() : 1;
    NumericAttribute<int>::init(owner, key, label, value, 0, count - 1, value, QString());
}
