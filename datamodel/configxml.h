#ifndef DATAMODEL_CONFIGXML_H
#define DATAMODEL_CONFIGXML_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class ConfigXmlNode;
class QIODevice;
class QTextStream;

// The text form of settings trees. The text is Latin-1, byte for byte: on a
// stream over a device the bytes go to and come from the device itself,
// bypassing the stream's codec, so the locale never changes a settings file.
// A character outside Latin-1 is written as "?".

// Writes root and its subtree at depth 0: tab indentation, one element a line,
// a value element's text between its tags, a final line feed.
void writeConfigXml(QTextStream &stream, ConfigXmlNode *root);
// Writes one node and its subtree at the given depth.
void writeConfigXmlNode(QTextStream &stream, ConfigXmlNode *node, int depth);
// The same text as Latin-1 bytes.
QByteArray configXmlText(const ConfigXmlNode *root);
bool writeConfigXml(QIODevice *device, const ConfigXmlNode *root);

// Reads the whole stream and returns the first element of the text with
// everything read below it, or null. The caller owns the tree. Never fails:
// malformed text gives what the rules make of it.
ConfigXmlNode *parseConfigXml(QTextStream &stream);
ConfigXmlNode *parseConfigXml(QIODevice *device);
ConfigXmlNode *parseConfigXml(const QByteArray &latin1);
ConfigXmlNode *parseConfigXml(const char *data, size_t size);

// The list texts of the list attributes.
QString intListToConfigText(const std::vector<int> &list);
QString floatListToConfigText(const std::vector<float> &list);
QString stringListToConfigText(const QStringList &list);
std::vector<int> configTextToIntList(const QString &text);
std::vector<float> configTextToFloatList(const QString &text);
QStringList configTextToStringList(const QString &text);

#endif // DATAMODEL_CONFIGXML_H
