/*
 * Stores a float list as one value element holding its list text. The string and display forms
 * stay empty.
 */
#include "datamodel/floatlistattribute.h"

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

FloatListAttribute::FloatListAttribute() = default;

FloatListAttribute::~FloatListAttribute() = default;

void FloatListAttribute::init(Data *owner, const QString &key)
{
    Attribute::init(owner, key, QString());
}

QString FloatListAttribute::getDisplayValue() const
{
    return QString();
}

void FloatListAttribute::save(ConfigXmlNode *parent)
{
    parent->addValue(key, floatListToConfigText(*this));
}

void FloatListAttribute::load(ConfigXmlNode *parent)
{
    const QString text = parent->getString(key, QString());
    // A missing element or empty text keeps the current list.
    if (!text.isEmpty())
        static_cast<std::vector<float> &>(*this) = configTextToFloatList(text);
}

void FloatListAttribute::initByString(const QString &)
{
}

QString FloatListAttribute::getAsString() const
{
    return QString();
}
