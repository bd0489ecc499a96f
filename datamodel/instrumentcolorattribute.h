#ifndef DATAMODEL_INSTRUMENTCOLORATTRIBUTE_H
#define DATAMODEL_INSTRUMENTCOLORATTRIBUTE_H

#include "datamodel/numericattribute.h"

// An index into the instrument colour palette, stored and shown as an int.
class InstrumentColorAttribute : public NumericAttribute<int>
{
public:
    InstrumentColorAttribute();
    ~InstrumentColorAttribute() override;

    // Limits 0 to the last palette index (an editor must never offer an index
    // past the palette, which would show black) of the installed
    // ColorPalettes; no unit; value and default as given.
    void init(Data *owner, const QString &key, const QString &label, int value);
};

#endif // DATAMODEL_INSTRUMENTCOLORATTRIBUTE_H
