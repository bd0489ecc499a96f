#ifndef CONFIG_INSTRUMENTGROUP_LOUDNESSTYPEATTRIBUTE_H
#define CONFIG_INSTRUMENTGROUP_LOUDNESSTYPEATTRIBUTE_H

#include "datamodel/attribute.h"

class LoudnessType;

// An audio group's loudness type as a setting: stored as a child element
// named by the key, holding the type's settings and its "Name"; owned, so
// replacing the type or destroying the attribute deletes the old one. The
// type's classes live in the loudness-type layer and are reached through the
// installed GroupLoudnessTypes.
class LoudnessTypeAttribute : public Attribute
{
public:
    LoudnessTypeAttribute();
    ~LoudnessTypeAttribute() override;

    // Stores the type and deletes the one held before.
    void setObject(LoudnessType *type);
    LoudnessType *getObject() const;

    QString getDisplayValue() const override;
    // Nothing is written without a type.
    void save(ConfigXmlNode *parent) override;
    // A missing element, or a missing type, changes nothing.
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;

private:
    LoudnessType *m_type = nullptr;
};

#endif // CONFIG_INSTRUMENTGROUP_LOUDNESSTYPEATTRIBUTE_H
