#ifndef DATAMODEL_FLOATLISTATTRIBUTE_H
#define DATAMODEL_FLOATLISTATTRIBUTE_H

#include "datamodel/attribute.h"

#include <vector>

// A list of floats, stored with six significant digits joined by ",".
// It is the list itself; it has no label and no text form, so copying
// settings by text leaves it unchanged.
class FloatListAttribute : public Attribute, public std::vector<float>
{
public:
    FloatListAttribute();
    ~FloatListAttribute() override;

    // Assigning replaces the list, as on the container.
    using std::vector<float>::operator=;

    void init(Data *owner, const QString &key);

    QString getDisplayValue() const override;
    void save(ConfigXmlNode *parent) override;
    // A non-empty text replaces the whole list; an empty text or a missing
    // element leaves it as it is.
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;
};

#endif // DATAMODEL_FLOATLISTATTRIBUTE_H
