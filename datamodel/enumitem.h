#ifndef DATAMODEL_ENUMITEM_H
#define DATAMODEL_ENUMITEM_H

#include "datamodel/latin1text.h"
#include "datamodel/namedobject.h"

#include <cstdint>
#include <memory>
#include <vector>

// One choice of an enumerated setting: the value the program works with, the
// name settings files store and the label the user sees. Value and name are
// fixed once made; a menu may replace the label (GUI thread only). Held
// through shared pointers by the type's global list and by attributes.
template <typename E>
class EnumItem : private NamedObject
{
public:
    EnumItem(E value, const QString &name, const QString &label, const QString &context)
        : m_value(int32_t(value)), m_label(label), m_context(context)
    {
        setName(name);
    }

    QString getName() const { return name.getValue(); }
    E getValue() const { return E(m_value); }
    // Untranslated for an empty context, else translated in the context
    // "Settings" followed directly by the item's context.
    QString getLabel() const
    {
        if (m_context.isEmpty())
            return m_label;
        return Latin1Text::translate(QLatin1String("Settings") + m_context, m_label);
    }
    void setLabel(const QString &label) { m_label = label; }

private:
    int32_t m_value;
    QString m_label;
    QString m_context;
};

// The choices of one enumeration type, in pick-list order.
template <typename E>
using EnumItemList = std::vector<std::shared_ptr<EnumItem<E>>>;

#endif // DATAMODEL_ENUMITEM_H
