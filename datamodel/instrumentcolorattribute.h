#ifndef DATAMODEL_INSTRUMENTCOLORATTRIBUTE_H
#define DATAMODEL_INSTRUMENTCOLORATTRIBUTE_H

#include "datamodel/numericattribute.h"

// An index into the instrument colour palette, stored and shown as an int.
class InstrumentColorAttribute : public NumericAttribute<int>
{
public:
    InstrumentColorAttribute();
    ~InstrumentColorAttribute() override;

    // Limits 0 and the palette's entry count (one more than the last index);
    // no unit; value and default as given.
    void init(Data *owner, const QString &key, const QString &label, int value);
};

#endif // DATAMODEL_INSTRUMENTCOLORATTRIBUTE_H
