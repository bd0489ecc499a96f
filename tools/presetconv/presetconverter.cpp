#include "tools/presetconv/presetconverter.h"

#include "datamodel/configxmlnode.h"

#include <QIODevice>

PresetConverter::PresetConverter(ConfigXmlNode *target, ConfigXmlNode *model)
    : m_target(target)
    , m_model(model)
{
}

PresetConverter::~PresetConverter() = default;

void PresetConverter::applyKeyList(QIODevice &keyList)
{
    while (!keyList.atEnd()) {
        QByteArray line = keyList.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.isEmpty())
            break;
        applyKey(QString::fromLatin1(line));
    }
}

void PresetConverter::applyKey(const QString &key)
{
    const QString modelValue = m_model->getString(key);
    if (ConfigXmlNode *element = m_target->findChild(key)) {
        if (element->children.empty())
            element->addText(modelValue);
        else if (element->children.front()->isText)
            element->children.front()->content = modelValue;
        // An element that holds elements is no value: it is left as it is.
    }
    if (m_target->getString(key) == modelValue)
        return;
    // The new element is named with the whole key, slashes included: a key
    // with "/" is therefore appended again on every run.
    m_target->addValue(key, modelValue);
}
