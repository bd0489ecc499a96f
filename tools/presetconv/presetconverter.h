#ifndef TOOLS_PRESETCONV_PRESETCONVERTER_H
#define TOOLS_PRESETCONV_PRESETCONVERTER_H

#include <QString>

#include <memory>

class ConfigXmlNode;
class QIODevice;

// Forces the values of a list of keys from a model settings tree into a
// target settings tree. A key is a path of element names below the root
// ("A/B"), as ConfigXmlNode::findChild resolves it.
class PresetConverter
{
public:
    // Takes both trees.
    PresetConverter(ConfigXmlNode *target, ConfigXmlNode *model);
    ~PresetConverter();

    // Every line of `keyList` up to the first empty line or the end: the
    // target takes the model's value of that key.
    void applyKeyList(QIODevice &keyList);
    void applyKey(const QString &key);

    const ConfigXmlNode *target() const { return m_target.get(); }

private:
    std::unique_ptr<ConfigXmlNode> m_target;
    std::unique_ptr<ConfigXmlNode> m_model;
};

#endif
