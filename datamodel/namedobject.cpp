/*
 * Gives each named object a "Name" string attribute with no owner and an empty value; setName
 * replaces that value.
 */
#include "datamodel/namedobject.h"

NamedObject::NamedObject()
{
    name.init(nullptr, QStringLiteral("Name"), QT_TRANSLATE_NOOP("Settings", "Name"), QString());
}

NamedObject::~NamedObject() = default;

void NamedObject::setName(QString name)
{
    this->name.setValue(name);
}
