#ifndef DATAMODEL_INTLISTATTRIBUTE_H
#define DATAMODEL_INTLISTATTRIBUTE_H

#include "datamodel/attribute.h"

#include <vector>

// A list of ints, stored as their decimal texts joined by ",".
// It is the list itself; it has no label and no text form, so copying
// settings by text leaves it unchanged.
class IntListAttribute : public Attribute, public std::vector<int>
{
public:
    IntListAttribute();
    ~IntListAttribute() override;

    // Assigning replaces the list, as on the container.
    using std::vector<int>::operator=;

    void init(Data *owner, const QString &key);

    QString getDisplayValue() const override;
    void save(ConfigXmlNode *parent) override;
    // A non-empty text replaces the whole list; an empty text or a missing
    // element leaves it as it is.
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;
};

#endif // DATAMODEL_INTLISTATTRIBUTE_H
