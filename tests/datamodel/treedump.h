#ifndef TESTS_DATAMODEL_TREEDUMP_H
#define TESTS_DATAMODEL_TREEDUMP_H

#include "datamodel/configxmlnode.h"

#include <string>

// A compact picture of a tree for comparisons: an element is its name with
// its children in brackets, a text node its text in single quotes.
inline std::string dumpTree(const ConfigXmlNode *node)
{
    if (!node)
        return "null";
    if (node->isText)
        return "'" + node->content.toStdString() + "'";
    std::string out = node->content.toStdString() + "[";
    for (size_t i = 0; i < node->children.size(); ++i) {
        if (i)
            out += ",";
        out += dumpTree(node->children[i]);
    }
    return out + "]";
}

#endif // TESTS_DATAMODEL_TREEDUMP_H
