/*
 * Keeps one owned LoudnessType pointer and hands its storage and deletion to the installed
 * GroupLoudnessTypes. save writes a child element under the key, and load fills the type already
 * held. setObject and the destructor destroy whatever type is being dropped. The attribute has no
 * text form, so its display and string values are empty and text input is ignored.
 */
#include "config/instrumentgroup/loudnesstypeattribute.h"

#include "config/instrumentgroup/grouploudnesstypes.h"
#include "datamodel/configxmlnode.h"

LoudnessTypeAttribute::LoudnessTypeAttribute() = default;

LoudnessTypeAttribute::~LoudnessTypeAttribute()
{
    setObject(nullptr);
}

void LoudnessTypeAttribute::setObject(LoudnessType *type)
{
    // Setting the held type again returns here, so a type that is still held is never destroyed.
    if (type == m_type)
        return;
    LoudnessType *old = m_type;
    m_type = type;
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    if (old && types)
        types->destroy(old);
}

LoudnessType *LoudnessTypeAttribute::getObject() const
{
    return m_type;
}

QString LoudnessTypeAttribute::getDisplayValue() const
{
    return QString();
}

void LoudnessTypeAttribute::save(ConfigXmlNode *parent)
{
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    if (m_type && types)
        types->save(m_type, parent->addChild(key));
}

void LoudnessTypeAttribute::load(ConfigXmlNode *parent)
{
    const GroupLoudnessTypes *types = GroupLoudnessTypes::instance();
    // Load never creates a type: one must be set with setObject beforehand, or the stored settings
    // are ignored.
    if (!m_type || !types)
        return;
    if (ConfigXmlNode *element = parent->findChild(key))
        types->load(m_type, element);
}

void LoudnessTypeAttribute::initByString(const QString &)
{
}

QString LoudnessTypeAttribute::getAsString() const
{
    return QString();
}
