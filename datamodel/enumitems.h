#ifndef DATAMODEL_ENUMITEMS_H
#define DATAMODEL_ENUMITEMS_H

#include "datamodel/enumitem.h"

#include <cstddef>

// The registry of item lists: one global list per enumeration type, filled
// once by the type's builder during start-up (see initAllDefines) and only
// read afterwards, so no lock is needed.
template <typename E>
EnumItemList<E> &enumItems()
{
    static EnumItemList<E> list;
    return list;
}

// One row of a builder's item table.
template <typename E>
struct EnumItemRecord
{
    E value;
    const char *name;
    const char *label;
};

// Appends the items of a table, in order, to the global list of E; every item
// gets the given translation context.
template <typename E, std::size_t N>
void addEnumItems(const EnumItemRecord<E> (&records)[N], const char *context)
{
    EnumItemList<E> &list = enumItems<E>();
    for (const EnumItemRecord<E> &record : records) {
        list.push_back(std::make_shared<EnumItem<E>>(record.value, QString::fromLatin1(record.name),
                                                     QString::fromLatin1(record.label),
                                                     QString::fromLatin1(context)));
    }
}

#endif // DATAMODEL_ENUMITEMS_H
