/*
 * Keeps an int list as one settings text: save writes it through intListToConfigText, and load
 * replaces it from the stored text. It has no label, no display text and no text form.
 */
#include "datamodel/intlistattribute.h"

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

IntListAttribute::IntListAttribute() = default;

IntListAttribute::~IntListAttribute() = default;

void IntListAttribute::init(Data *owner, const QString &key)
{
    Attribute::init(owner, key, QString());
}

QString IntListAttribute::getDisplayValue() const
{
    return QString();
}

void IntListAttribute::save(ConfigXmlNode *parent)
{
    parent->addValue(key, intListToConfigText(*this));
}

void IntListAttribute::load(ConfigXmlNode *parent)
{
    const QString text = parent->getString(key, QString());
    // Only a non-empty text replaces the list, and it replaces it whole; an empty text or a
    // missing element keeps the current list.
    if (!text.isEmpty())
        static_cast<std::vector<int> &>(*this) = configTextToIntList(text);
}

// Ignoring the text keeps the list unchanged when settings are copied by text.
void IntListAttribute::initByString(const QString &)
{
}

QString IntListAttribute::getAsString() const
{
    return QString();
}
