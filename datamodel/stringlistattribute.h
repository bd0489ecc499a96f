#ifndef DATAMODEL_STRINGLISTATTRIBUTE_H
#define DATAMODEL_STRINGLISTATTRIBUTE_H

#include "datamodel/configxml.h"
#include "datamodel/listattribute.h"

// A list of texts, each quoted with inner quotes doubled, joined by ";".
class StringListAttribute : public ListAttribute<QStringList, stringListToConfigText, configTextToStringList>
{
public:
    using ListAttribute::operator=;
};

#endif // DATAMODEL_STRINGLISTATTRIBUTE_H
