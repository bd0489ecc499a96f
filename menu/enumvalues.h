#ifndef MENU_ENUMVALUES_H
#define MENU_ENUMVALUES_H

#include "datamodel/enumitem.h"

#include <vector>

// The instruments answer their possible choices as plain ints or as item
// lists; the pick lists take the enum's values.
template <class E>
std::vector<E> enumValues(const std::vector<int> &values)
{
    std::vector<E> converted;
    converted.reserve(values.size());
    for (int value : values)
        converted.push_back(E(value));
    return converted;
}

template <class E>
std::vector<E> enumValues(const EnumItemList<E> &items)
{
    std::vector<E> converted;
    converted.reserve(items.size());
    for (const auto &item : items)
        converted.push_back(item->getValue());
    return converted;
}

#endif
