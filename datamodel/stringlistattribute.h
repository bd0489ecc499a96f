#ifndef DATAMODEL_STRINGLISTATTRIBUTE_H
#define DATAMODEL_STRINGLISTATTRIBUTE_H

#include "datamodel/attribute.h"

#include <QStringList>

// A list of texts, each quoted with inner quotes doubled, joined by ";".
// It is the list itself; it has no label and no text form, so copying
// settings by text leaves it unchanged.
class StringListAttribute : public Attribute, public QStringList
{
public:
    StringListAttribute();
    ~StringListAttribute() override;

    // Assigning replaces the list, as on the container.
    using QStringList::operator=;

    void init(Data *owner, const QString &key);

    QString getDisplayValue() const override;
    void save(ConfigXmlNode *parent) override;
    // A non-empty text replaces the whole list; an empty text or a missing
    // element leaves it as it is.
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;
};

#endif // DATAMODEL_STRINGLISTATTRIBUTE_H
