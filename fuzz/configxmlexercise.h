#ifndef FUZZ_CONFIGXMLEXERCISE_H
#define FUZZ_CONFIGXMLEXERCISE_H

#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

#include <QStringList>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Reads arbitrary bytes as a settings file and uses the tree as the settings
// code would: searches, typed getters, writing it back and reading that.
// Shared by the fuzz target and the test that replays its seed corpus.
//
// The text written back must stay linear in the input: an element costs at
// least two bytes of input ("<>") and at most two lines of configXmlMaxDepth
// tabs plus its tags when written, and text grows at most fourfold (">" to
// "&gt;"). A text beyond that bound (the indentation of deep nesting growing
// with the square of the depth) aborts like any other fault.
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
    const qint64 bound = qint64(configXmlMaxDepth + 8) * qint64(size);
    if (text.size() > bound) {
        std::fprintf(stderr, "%zu bytes of settings text were written back as %d bytes\n", size, text.size());
        std::abort();
    }
    std::unique_ptr<ConfigXmlNode> again(parseConfigXml(text));
}

#endif // FUZZ_CONFIGXMLEXERCISE_H
