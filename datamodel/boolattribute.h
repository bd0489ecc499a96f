#ifndef DATAMODEL_BOOLATTRIBUTE_H
#define DATAMODEL_BOOLATTRIBUTE_H

#include "datamodel/attribute.h"

// An on/off setting, stored as "1" or "0"; any other stored text reads as off.
class BoolAttribute : public Attribute
{
public:
    BoolAttribute();
    ~BoolAttribute() override;

    void init(Data *owner, const QString &key, const QString &label, bool value);
    void setValue(bool value);

    // "on" or "off", translated in the context "Menu".
    QString getDisplayValue() const override;
    void save(ConfigXmlNode *parent) override;
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;
    // "1" or "0" alone.
    bool isValidString(const QString &text) const override;

    bool value = false;
};

#endif // DATAMODEL_BOOLATTRIBUTE_H
