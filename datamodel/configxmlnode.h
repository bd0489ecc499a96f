#ifndef DATAMODEL_CONFIGXMLNODE_H
#define DATAMODEL_CONFIGXMLNODE_H

#include <QString>

#include <vector>

// One node of a settings tree: an element (content is its name) or a text
// node (content is its text). A node owns its children; only roots are
// deleted from outside, and deleting a root frees the whole tree.
class ConfigXmlNode
{
public:
    ~ConfigXmlNode();

    // A new element without parent; the caller owns it.
    static ConfigXmlNode *createRoot(const QString &name);

    // Appends a new empty element as the last child.
    ConfigXmlNode *addChild(const QString &name);
    // Appends a new text node as the last child (used by the text reader).
    ConfigXmlNode *addText(const QString &text);
    // Appends a value element: an element with one text child holding text,
    // also when text is empty. Returns the element.
    ConfigXmlNode *addValue(const QString &name, const QString &text);
    ConfigXmlNode *addInt(const QString &name, int value);
    // "-inf" and "inf" for the infinities, otherwise "%f".
    ConfigXmlNode *addFloat(const QString &name, float value);
    ConfigXmlNode *addBool(const QString &name, bool value);

    // The element that path ("A/B/C") names below this node, or null. Each
    // step takes the first element child of that name, and a text child met
    // before the match ends the search.
    ConfigXmlNode *findChild(QString path) const;

    // Typed values of the value element at path; the default when there is no
    // element at path or it is not a value element (exactly one text child).
    QString getString(const QString &path, const QString &defaultValue) const;
    QString getString(const QString &path) const;
    // Base-10 int without error check: malformed text gives 0.
    int getInt(const QString &path, int defaultValue) const;
    int getInt(const QString &path) const;
    // "-inf" and "inf" give the infinities, anything else is read by atof.
    float getFloat(const QString &path, float defaultValue) const;
    float getFloat(const QString &path) const;
    // True exactly for the text "true".
    bool getBool(const QString &path, bool defaultValue) const;
    bool getBool(const QString &path) const;

    // The float text of addFloat, shared with the float attributes.
    static QString floatText(float value);
    // The reading of getFloat, shared with the float attributes.
    static float floatFromText(const QString &text);
    // The reading of getInt, shared with the int attributes.
    static int intFromText(const QString &text);

    // The text of the value element at path, or null when there is none.
    const QString *valueText(const QString &path) const;

    ConfigXmlNode *parent = nullptr;
    bool isText = false;
    QString content;
    std::vector<ConfigXmlNode *> children;

private:
    ConfigXmlNode(ConfigXmlNode *parent, bool isText, const QString &content);
    ConfigXmlNode(const ConfigXmlNode &) = delete;
    ConfigXmlNode &operator=(const ConfigXmlNode &) = delete;
};

#endif // DATAMODEL_CONFIGXMLNODE_H
