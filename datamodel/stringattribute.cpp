/*
 * Keeps a plain text setting: the value is read, written, saved and loaded unchanged, and the same
 * text serves as its display text and its text form.
 */
#include "datamodel/stringattribute.h"

#include "datamodel/configxmlnode.h"

StringAttribute::StringAttribute() = default;

StringAttribute::~StringAttribute() = default;

void StringAttribute::init(Data *owner, const QString &key, const QString &label,
                           const QString &value)
{
    Attribute::init(owner, key, label);
    // The value is stored without any check, and an empty text is allowed.
    this->value = value;
}

void StringAttribute::setValue(const QString &value)
{
    this->value = value;
}

QString StringAttribute::getValue() const
{
    return value;
}

QString StringAttribute::getDisplayValue() const
{
    return value;
}

void StringAttribute::save(ConfigXmlNode *parent)
{
    parent->addValue(key, value);
}

void StringAttribute::load(ConfigXmlNode *parent)
{
    // Passing the current value as the fallback keeps it when the element is missing.
    value = parent->getString(key, value);
}

void StringAttribute::initByString(const QString &text)
{
    value = text;
}

QString StringAttribute::getAsString() const
{
    return value;
}
