/*
 * Keeps an on/off setting as the text "1" or "0": saving, loading and validation all go through
 * that one text form.
 */
#include "datamodel/boolattribute.h"

#include "datamodel/configxmlnode.h"

#include <QCoreApplication>

BoolAttribute::BoolAttribute() = default;

BoolAttribute::~BoolAttribute() = default;

void BoolAttribute::init(Data *owner, const QString &key, const QString &label, bool value)
{
    Attribute::init(owner, key, label);
    this->value = value;
}

void BoolAttribute::setValue(bool value)
{
    this->value = value;
}

QString BoolAttribute::getDisplayValue() const
{
    return value ? QCoreApplication::translate("Menu", "on")
                 : QCoreApplication::translate("Menu", "off");
}

void BoolAttribute::save(ConfigXmlNode *parent)
{
    parent->addValue(key, getAsString());
}

void BoolAttribute::load(ConfigXmlNode *parent)
{
    // The current value's text is the default, so a missing element reloads the same value.
    initByString(parent->getString(key, getAsString()));
}

void BoolAttribute::initByString(const QString &text)
{
    // Only an exact "1" is on: "true", " 1" or "01" read as off.
    value = text == QLatin1String("1");
}

bool BoolAttribute::isValidString(const QString &text) const
{
    return text == QLatin1String("1") || text == QLatin1String("0");
}

QString BoolAttribute::getAsString() const
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
