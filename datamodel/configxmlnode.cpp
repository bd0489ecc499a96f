/*
 * Builds and queries settings trees of elements and text nodes. The add methods append children
 * that the parent then owns; the typed ones turn a value into text (base-10 numbers, floatText,
 * "true" or "false") and wrap it in a value element. The getters go the other way: findChild walks
 * the path, valueText accepts only a single-text-child element, and the text is parsed or a
 * default returned. The destructor frees a whole subtree without recursion.
 */
#include "datamodel/configxmlnode.h"

#include "datamodel/latin1text.h"

#include <limits>

ConfigXmlNode::ConfigXmlNode(ConfigXmlNode *parent, bool isText, const QString &content)
    : parent(parent), isText(isText), content(content)
{
}

ConfigXmlNode::~ConfigXmlNode()
{
    // Iterative, so that a tree of any depth (the reader accepts any nesting)
    // is freed without exhausting the stack.
    std::vector<ConfigXmlNode *> pending;
    pending.swap(children);
    while (!pending.empty()) {
        ConfigXmlNode *node = pending.back();
        pending.pop_back();
        // Each node's children are moved to pending and cleared before the node is deleted, so its
        // own destructor finds nothing to free and no node is deleted twice.
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        node->children.clear();
        delete node;
    }
}

ConfigXmlNode *ConfigXmlNode::createRoot(const QString &name)
{
    return new ConfigXmlNode(nullptr, false, name);
}

ConfigXmlNode *ConfigXmlNode::addChild(const QString &name)
{
    children.push_back(new ConfigXmlNode(this, false, name));
    return children.back();
}

ConfigXmlNode *ConfigXmlNode::addText(const QString &text)
{
    children.push_back(new ConfigXmlNode(this, true, text));
    return children.back();
}

ConfigXmlNode *ConfigXmlNode::addValue(const QString &name, const QString &text)
{
    ConfigXmlNode *element = addChild(name);
    element->addText(text);
    return element;
}

ConfigXmlNode *ConfigXmlNode::addInt(const QString &name, int value)
{
    return addValue(name, QString::number(value, 10));
}

ConfigXmlNode *ConfigXmlNode::addFloat(const QString &name, float value)
{
    return addValue(name, floatText(value));
}

ConfigXmlNode *ConfigXmlNode::addBool(const QString &name, bool value)
{
    return addValue(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString ConfigXmlNode::floatText(float value)
{
    // Infinities get fixed spellings that floatFromText reads back; every other value, NaN
    // included, goes through "%f".
    if (value == -std::numeric_limits<float>::infinity())
        return QStringLiteral("-inf");
    if (value == std::numeric_limits<float>::infinity())
        return QStringLiteral("inf");
    return Latin1Text::format("%f", double(value));
}

float ConfigXmlNode::floatFromText(const QString &text)
{
    const float infinity = std::numeric_limits<float>::infinity();
    if (text == QLatin1String("-inf"))
        return -infinity;
    if (text == QLatin1String("inf"))
        return infinity;
    // A number beyond the float range reads as an infinity of its sign (the
    // conversion itself would be undefined).
    const double number = Latin1Text::toDouble(text);
    // For example, a text whose double value is 1e39, above the float maximum of about 3.4e38,
    // returns infinity instead of being narrowed.
    if (number > std::numeric_limits<float>::max())
        return infinity;
    if (number < -std::numeric_limits<float>::max())
        return -infinity;
    return float(number);
}

int ConfigXmlNode::intFromText(const QString &text)
{
    // QString::toInt reports failure only through its ok flag, so malformed or out-of-range text
    // yields 0.
    return text.toInt(nullptr, 10);
}

ConfigXmlNode *ConfigXmlNode::findChild(QString path) const
{
    const ConfigXmlNode *node = this;
    for (;;) {
        // Each pass splits off one step: for "A/B/C" the first pass looks for A with rest "B/C";
        // an empty rest, as after "A/", returns the match itself.
        const int slash = path.indexOf(QLatin1Char('/'));
        const QString head = slash < 0 ? path : path.left(slash);
        const QString rest = slash < 0 ? QString() : path.mid(slash + 1);
        ConfigXmlNode *match = nullptr;
        for (ConfigXmlNode *child : node->children) {
            if (child->isText)
                return nullptr;
            if (child->content == head) {
                match = child;
                break;
            }
        }
        if (!match || rest.isEmpty())
            return match;
        node = match;
        path = rest;
    }
}

const QString *ConfigXmlNode::valueText(const QString &path) const
{
    const ConfigXmlNode *element = findChild(path);
    // An element with no children, or with more than one, is not a value element. The returned
    // pointer refers into the tree and is valid only while that node lives.
    if (!element || element->children.size() != 1 || !element->children.front()->isText)
        return nullptr;
    return &element->children.front()->content;
}

QString ConfigXmlNode::getString(const QString &path, const QString &defaultValue) const
{
    const QString *text = valueText(path);
    return text ? *text : defaultValue;
}

QString ConfigXmlNode::getString(const QString &path) const
{
    return getString(path, QString());
}

int ConfigXmlNode::getInt(const QString &path, int defaultValue) const
{
    const QString *text = valueText(path);
    return text ? intFromText(*text) : defaultValue;
}

int ConfigXmlNode::getInt(const QString &path) const
{
    return getInt(path, 0);
}

float ConfigXmlNode::getFloat(const QString &path, float defaultValue) const
{
    const QString *text = valueText(path);
    return text ? floatFromText(*text) : defaultValue;
}

float ConfigXmlNode::getFloat(const QString &path) const
{
    // Unlike the other one-argument getters, a missing value gets no fixed default here: the empty
    // string goes through floatFromText.
    return floatFromText(getString(path));
}

bool ConfigXmlNode::getBool(const QString &path, bool defaultValue) const
{
    const QString *text = valueText(path);
    // The comparison is exact and case-sensitive, so "True" or "1" give false.
    return text ? *text == QLatin1String("true") : defaultValue;
}

bool ConfigXmlNode::getBool(const QString &path) const
{
    return getBool(path, false);
}
