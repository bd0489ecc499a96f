#ifndef DATAMODEL_STRINGATTRIBUTE_H
#define DATAMODEL_STRINGATTRIBUTE_H

#include "datamodel/attribute.h"

// A text setting, stored as the text itself.
class StringAttribute : public Attribute
{
public:
    StringAttribute();
    ~StringAttribute() override;

    void init(Data *owner, const QString &key, const QString &label, const QString &value);
    void setValue(const QString &value);
    QString getValue() const;

    QString getDisplayValue() const override;
    void save(ConfigXmlNode *parent) override;
    // An element with an empty text empties the value; a missing one keeps it.
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;

    QString value;
};

#endif // DATAMODEL_STRINGATTRIBUTE_H
