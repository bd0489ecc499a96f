/*
 * Shared setting behaviour: storing key and label, registering with an owner, and translating the
 * label.
 */
#include "datamodel/attribute.h"

#include "datamodel/data.h"
#include "datamodel/latin1text.h"

Attribute::Attribute() = default;

Attribute::~Attribute() = default;

void Attribute::init(Data *owner, const QString &key, const QString &label)
{
    this->key = key;
    this->label = label;
    if (owner)
        owner->attributes.push_back(this);
}

// Any text counts as a value unless a kind overrides this.
bool Attribute::isValidString(const QString &) const
{
    return true;
}

QString Attribute::getLabel() const
{
    return Latin1Text::translate("Settings", label);
}
