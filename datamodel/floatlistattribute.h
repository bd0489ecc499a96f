#ifndef DATAMODEL_FLOATLISTATTRIBUTE_H
#define DATAMODEL_FLOATLISTATTRIBUTE_H

#include "datamodel/configxml.h"
#include "datamodel/listattribute.h"

// A list of floats, stored with six significant digits joined by ",".
class FloatListAttribute : public ListAttribute<std::vector<float>, floatListToConfigText, configTextToFloatList>
{
public:
    using ListAttribute::operator=;
};

#endif // DATAMODEL_FLOATLISTATTRIBUTE_H
