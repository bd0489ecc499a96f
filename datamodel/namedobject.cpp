#include "datamodel/namedobject.h"

NamedObject::NamedObject()
{
    name.init(nullptr, QStringLiteral("Name"), QStringLiteral("Name"), QString());
}

NamedObject::~NamedObject() = default;

void NamedObject::setName(QString name)
{
    this->name.setValue(name);
}
