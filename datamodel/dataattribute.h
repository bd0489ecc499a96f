#ifndef DATAMODEL_DATAATTRIBUTE_H
#define DATAMODEL_DATAATTRIBUTE_H

#include "datamodel/attribute.h"
#include "datamodel/configxmlnode.h"

// A setting that is itself a settings object of class T (anything with
// save and load over an element), stored as a child element named by the key.
// Owned objects die with the attribute; others belong to their provider.
template <typename T>
class DataAttribute : public Attribute
{
public:
    explicit DataAttribute(bool owned) : m_owned(owned) {}
    ~DataAttribute() override
    {
        if (m_owned)
            delete m_object;
    }

    // Stores the object; an owned attribute frees the object it held before.
    void setObject(T *object)
    {
        if (m_owned && m_object != object)
            delete m_object;
        m_object = object;
    }
    T *getObject() const { return m_object; }
    bool isOwned() const { return m_owned; }

    QString getDisplayValue() const override { return QString(); }
    // Nothing is written without an object.
    void save(ConfigXmlNode *parent) override
    {
        if (m_object)
            m_object->save(parent->addChild(key));
    }
    // A missing element, or a missing object, changes nothing.
    void load(ConfigXmlNode *parent) override
    {
        if (!m_object)
            return;
        if (ConfigXmlNode *element = parent->findChild(key))
            m_object->load(element);
    }
    void initByString(const QString &) override {}
    QString getAsString() const override { return QString(); }

private:
    T *m_object = nullptr;
    bool m_owned;
};

#endif // DATAMODEL_DATAATTRIBUTE_H
