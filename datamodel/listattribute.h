#ifndef DATAMODEL_LISTATTRIBUTE_H
#define DATAMODEL_LISTATTRIBUTE_H

#include "datamodel/attribute.h"
#include "datamodel/configxmlnode.h"

// A list setting that is the list itself, stored as one text made by
// `toText` and read back by `fromText`. It has no label and no text form, so
// copying settings by text leaves it unchanged.
template <typename List, QString (*toText)(const List &), List (*fromText)(const QString &)>
class ListAttribute : public Attribute, public List
{
public:
    // Assigning replaces the list, as on the container.
    using List::operator=;

    void init(Data *owner, const QString &key) { Attribute::init(owner, key, QString()); }

    QString getDisplayValue() const override { return QString(); }
    void save(ConfigXmlNode *parent) override { parent->addValue(key, toText(*this)); }
    // A non-empty text replaces the whole list; an empty text or a missing
    // element leaves it as it is.
    void load(ConfigXmlNode *parent) override
    {
        const QString text = parent->getString(key, QString());
        if (!text.isEmpty())
            static_cast<List &>(*this) = fromText(text);
    }
    void initByString(const QString &) override {}
    QString getAsString() const override { return QString(); }
};

#endif // DATAMODEL_LISTATTRIBUTE_H
