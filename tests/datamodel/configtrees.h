#ifndef TESTS_DATAMODEL_CONFIGTREES_H
#define TESTS_DATAMODEL_CONFIGTREES_H

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/data.h"

#include <QByteArray>

#include <memory>

// The tree read from a configuration text, owned.
inline std::unique_ptr<ConfigXmlNode> parsedTree(const char *text)
{
    return std::unique_ptr<ConfigXmlNode>(parseConfigXml(QByteArray(text)));
}

// What a settings object saves below a root element of the given name.
inline std::unique_ptr<ConfigXmlNode> savedTree(Data &data, const char *rootName)
{
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(rootName));
    data.save(root.get());
    return root;
}

#endif // TESTS_DATAMODEL_CONFIGTREES_H
