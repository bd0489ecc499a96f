#ifndef DATAMODEL_INTLISTATTRIBUTE_H
#define DATAMODEL_INTLISTATTRIBUTE_H

#include "datamodel/configxml.h"
#include "datamodel/listattribute.h"

// A list of ints, stored as their decimal texts joined by ",".
class IntListAttribute : public ListAttribute<std::vector<int>, intListToConfigText, configTextToIntList>
{
public:
    using ListAttribute::operator=;
};

#endif // DATAMODEL_INTLISTATTRIBUTE_H
