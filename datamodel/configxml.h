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

// The deepest nesting the reader and the writer take: elements down to this
// many levels below the root. Presets, the deepest settings texts the system
// writes, nest fewer than ten levels (preset, group list, group, instrument
// list, instrument, nested settings objects, values). The limit stays far above that, yet bounds what
// a hostile text costs: a chain of n levels is written back with n * n / 2
// tabs of indentation, so without a limit a few hundred kilobytes of text
// grew into gigabytes when written.
const int configXmlMaxDepth = 256;

// Writes root and its subtree at depth 0: tab indentation, one element a line,
// a value element's text between its tags, a final line feed.
// A tree with elements deeper than configXmlMaxDepth (counted from the depth
// it is written at), or whose text would exceed 1 GiB, is not written at all:
// a warning is given, nothing is written and the device form returns false.
void writeConfigXml(QTextStream &stream, ConfigXmlNode *root);
// Writes one node and its subtree at the given depth.
void writeConfigXmlNode(QTextStream &stream, ConfigXmlNode *node, int depth);
// The same text as Latin-1 bytes; empty for a refused tree.
QByteArray configXmlText(const ConfigXmlNode *root);
bool writeConfigXml(QIODevice *device, const ConfigXmlNode *root);

// Reads the whole stream and returns the first element of the text with
// everything read below it, or null. The caller owns the tree. Malformed text
// gives what the rules make of it; only a text that nests deeper than
// configXmlMaxDepth is refused as a whole (null, with a warning).
ConfigXmlNode *parseConfigXml(QTextStream &stream);
ConfigXmlNode *parseConfigXml(QIODevice *device);
ConfigXmlNode *parseConfigXml(const QByteArray &latin1);
ConfigXmlNode *parseConfigXml(const char *data, size_t size);
// The same tree, but only of a text that is one whole element tree: every
// element closed by an end tag of its own name, nothing before the first
// element but white space and XML declarations ("<?xml ...?>"), and nothing
// but white space after its end; null otherwise (a text cut short, tags
// that do not pair, other text or elements before the first or after it).
// Every reader of a file that must be one whole tree (presets, the system
// preset) takes it from here.
ConfigXmlNode *parseWholeConfigXml(const QByteArray &latin1);

// The list texts of the list attributes.
QString intListToConfigText(const std::vector<int> &list);
QString floatListToConfigText(const std::vector<float> &list);
QString stringListToConfigText(const QStringList &list);
std::vector<int> configTextToIntList(const QString &text);
std::vector<float> configTextToFloatList(const QString &text);
QStringList configTextToStringList(const QString &text);

#endif // DATAMODEL_CONFIGXML_H
