#ifndef DATAMODEL_NAMEDOBJECT_H
#define DATAMODEL_NAMEDOBJECT_H

#include "datamodel/stringattribute.h"

// The base of objects that carry a name. The name is a string attribute that
// no settings object holds: subclasses that store their name do it themselves.
class NamedObject
{
public:
    NamedObject();
    virtual ~NamedObject();

    void setName(QString name);

    StringAttribute name;
};

#endif // DATAMODEL_NAMEDOBJECT_H
