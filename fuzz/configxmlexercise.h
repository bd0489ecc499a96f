#ifndef FUZZ_CONFIGXMLEXERCISE_H
#define FUZZ_CONFIGXMLEXERCISE_H

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

#include <QStringList>

#include <cstddef>
#include <memory>

// Reads arbitrary bytes as a settings file and uses the tree as the settings
// code would: searches, typed getters, writing it back and reading that.
// Shared by the fuzz target and the test that replays its seed corpus.
inline void exerciseConfigXml(const char *data, size_t size)
{
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(data, size));
    if (!root)
        return;
    const QStringList paths{"a", "a/b", "", "/", "a/", "GlobalConfig/Language"};
    for (const QString &path : paths) {
        root->findChild(path);
        root->getString(path, "d");
        root->getInt(path, 1);
        root->getFloat(path);
        root->getBool(path, true);
    }
    for (const ConfigXmlNode *child : root->children) {
        if (!child->isText) {
            root->getFloat(child->content);
            configTextToStringList(root->getString(child->content));
            configTextToFloatList(root->getString(child->content));
        }
    }
    const QByteArray text = configXmlText(root.get());
    std::unique_ptr<ConfigXmlNode> again(parseConfigXml(text));
}

#endif // FUZZ_CONFIGXMLEXERCISE_H
