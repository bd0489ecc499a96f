/*
 * Keeps a list of texts as one settings text: save writes it through stringListToConfigText, and
 * load replaces it from the stored text. It has no label, no display text and no text form.
 */
#include "datamodel/stringlistattribute.h"

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

StringListAttribute::StringListAttribute() = default;

StringListAttribute::~StringListAttribute() = default;

void StringListAttribute::init(Data *owner, const QString &key)
{
    Attribute::init(owner, key, QString());
}

QString StringListAttribute::getDisplayValue() const
{
    return QString();
}

void StringListAttribute::save(ConfigXmlNode *parent)
{
    parent->addValue(key, stringListToConfigText(*this));
}

void StringListAttribute::load(ConfigXmlNode *parent)
{
    const QString text = parent->getString(key, QString());
    // Only a non-empty text replaces the list, and it replaces it whole; an empty text or a
    // missing element keeps the current list.
    if (!text.isEmpty())
        static_cast<QStringList &>(*this) = configTextToStringList(text);
}

// Ignoring the text keeps the list unchanged when settings are copied by text.
void StringListAttribute::initByString(const QString &)
{
}

QString StringListAttribute::getAsString() const
{
    return QString();
}
