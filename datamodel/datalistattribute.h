#ifndef DATAMODEL_DATALISTATTRIBUTE_H
#define DATAMODEL_DATALISTATTRIBUTE_H

#include "datamodel/attribute.h"
#include "datamodel/configxmlnode.h"

#include <vector>

// An owned list of settings objects of class T (a Data subclass that can be
// made without arguments), stored as an element named by the key followed by
// "s" with one child element, named by the key, per entry.
template <typename T>
class DataListAttribute : public Attribute
{
public:
    DataListAttribute() = default;
    ~DataListAttribute() override { clear(); }

    // Appends an entry; the list owns it.
    void append(T *element) { m_elements.push_back(element); }
    // Frees every entry.
    void clear()
    {
        for (T *element : m_elements)
            delete element;
        m_elements.clear();
    }
    const std::vector<T *> &getElements() const { return m_elements; }
    int size() const { return int(m_elements.size()); }
    T *at(int index) const { return m_elements.at(size_t(index)); }

    QString getDisplayValue() const override { return QString(); }
    void save(ConfigXmlNode *parent) override
    {
        ConfigXmlNode *list = parent->addChild(listName());
        for (T *element : m_elements)
            element->save(list->addChild(key));
    }
    // Replaces the whole list with one new entry per element child. A missing
    // list element leaves the list as it is, and text children (an empty list
    // reads back with one empty text) make no entries.
    void load(ConfigXmlNode *parent) override
    {
        ConfigXmlNode *list = parent->findChild(listName());
        if (!list)
            return;
        clear();
        for (ConfigXmlNode *child : list->children) {
            if (child->isText)
                continue;
            T *element = new T();
            element->load(child);
            m_elements.push_back(element);
        }
    }
    void initByString(const QString &) override {}
    QString getAsString() const override { return QString(); }

private:
    QString listName() const { return key + QLatin1Char('s'); }

    std::vector<T *> m_elements;
};

#endif // DATAMODEL_DATALISTATTRIBUTE_H
