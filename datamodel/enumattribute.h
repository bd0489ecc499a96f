#ifndef DATAMODEL_ENUMATTRIBUTE_H
#define DATAMODEL_ENUMATTRIBUTE_H

#include "datamodel/attribute.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitem.h"

// A setting that is one item of a fixed list, stored as the item's name. A
// value that matches no item shows and saves as the first item; a stored name
// that matches no item selects the first item.
template <typename E>
class EnumAttribute : public Attribute
{
public:
    EnumAttribute() = default;
    ~EnumAttribute() override = default;

    // Takes a snapshot of items (the items themselves are shared): the type's
    // list must be complete before this is called.
    void init(Data *owner, const QString &key, const QString &label, const EnumItemList<E> &items,
              E value)
    {
        Attribute::init(owner, key, label);
        m_items = items;
        m_value = int32_t(value);
    }

    E getValue() const { return E(m_value); }
    void setValue(E value) { m_value = int32_t(value); }
    EnumItemList<E> getItems() const { return m_items; }

    QString getDisplayValue() const override
    {
        const EnumItem<E> *item = currentItem();
        return item ? item->getLabel() : QString();
    }
    void save(ConfigXmlNode *parent) override { parent->addValue(key, getAsString()); }
    void load(ConfigXmlNode *parent) override
    {
        const QString text = parent->getString(key, QString());
        if (!text.isEmpty())
            initByString(text);
    }
    void initByString(const QString &text) override
    {
        if (const EnumItem<E> *item = itemNamed(text))
            m_value = int32_t(item->getValue());
        else if (!m_items.empty())
            m_value = int32_t(m_items.front()->getValue());
    }
    QString getAsString() const override
    {
        const EnumItem<E> *item = currentItem();
        return item ? item->getName() : QString();
    }
    // The name of one of the items, in its case.
    bool isValidString(const QString &text) const override { return itemNamed(text) != nullptr; }

private:
    // The item of that name, in its case; null when none has it.
    const EnumItem<E> *itemNamed(const QString &text) const
    {
        for (const auto &item : m_items) {
            if (item->getName() == text)
                return item.get();
        }
        return nullptr;
    }
    // The item of the current value, else the first item; null only for an
    // attribute used before its type's list was built.
    const EnumItem<E> *currentItem() const
    {
        for (const auto &item : m_items) {
            if (int32_t(item->getValue()) == m_value)
                return item.get();
        }
        return m_items.empty() ? nullptr : m_items.front().get();
    }

    EnumItemList<E> m_items;
    int32_t m_value = 0;
};

#endif // DATAMODEL_ENUMATTRIBUTE_H
