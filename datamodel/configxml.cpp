#include "datamodel/configxml.h"

#include "datamodel/configxmlnode.h"
#include "datamodel/latin1text.h"

#include <QIODevice>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The largest text the writer builds: far beyond any settings text, and
// clear of the 2 GiB that a byte array can hold.
const qint64 maxTextSize = qint64(1) << 30;

// Builds the text of one subtree, without recursion, so that any depth is
// safe. Every line costs its indentation once, so the work is linear in the
// size of the text, which the depth limit keeps linear in the node count.
class ConfigXmlWriter
{
public:
    // Appends node and its subtree written at depth. False, with the text
    // cleared and a warning given, when the tree nests deeper than
    // configXmlMaxDepth or its text would grow beyond maxTextSize.
    bool write(const ConfigXmlNode *node, int depth);
    const QByteArray &text() const { return m_out; }

private:
    bool openTag(const ConfigXmlNode *element, int depth);
    bool closeTag(const ConfigXmlNode *element, int depth);
    bool appendEscaped(const QString &text);
    void appendLatin1(const QString &text);
    bool fits(qint64 bytes);
    bool refuse(const QString &reason);

    QByteArray m_out;
};

bool ConfigXmlWriter::write(const ConfigXmlNode *node, int depth)
{
    if (node->isText)
        return appendEscaped(node->content);
    struct Frame
    {
        const ConfigXmlNode *element;
        int depth;
        size_t next;
    };
    std::vector<Frame> stack;
    if (!openTag(node, depth))
        return false;
    stack.push_back({node, depth, 0});
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next == frame.element->children.size()) {
            if (!closeTag(frame.element, frame.depth))
                return false;
            stack.pop_back();
            continue;
        }
        const ConfigXmlNode *child = frame.element->children[frame.next++];
        const int childDepth = frame.depth + 1;
        if (child->isText) {
            if (!appendEscaped(child->content))
                return false;
        } else {
            if (!openTag(child, childDepth))
                return false;
            stack.push_back({child, childDepth, 0});
        }
    }
    return true;
}

bool ConfigXmlWriter::openTag(const ConfigXmlNode *element, int depth)
{
    if (depth > configXmlMaxDepth)
        return refuse(QStringLiteral("settings tree nests deeper than %1 levels: not written")
                          .arg(configXmlMaxDepth));
    if (!fits(qint64(depth) + element->content.size() + 3))
        return false;
    if (depth > 0)
        m_out += '\n';
    m_out.append(depth, '\t');
    m_out += '<';
    appendLatin1(element->content);
    m_out += '>';
    return true;
}

bool ConfigXmlWriter::closeTag(const ConfigXmlNode *element, int depth)
{
    if (!fits(qint64(depth) + element->content.size() + 5))
        return false;
    if (!element->children.empty() && !element->children.back()->isText) {
        m_out += '\n';
        m_out.append(depth, '\t');
    }
    m_out += "</";
    appendLatin1(element->content);
    m_out += '>';
    if (depth == 0)
        m_out += '\n';
    return true;
}

// Appends the Latin-1 form of text; characters beyond Latin-1 become "?".
void ConfigXmlWriter::appendLatin1(const QString &text)
{
    const int start = m_out.size();
    m_out.resize(start + text.size());
    char *target = m_out.data() + start;
    for (const QChar c : text)
        *target++ = c.unicode() < 0x100 ? char(c.unicode()) : '?';
}

bool ConfigXmlWriter::appendEscaped(const QString &text)
{
    // The escaped length, counted without branches: most values hold no
    // markup and are copied as they are.
    qint64 length = text.size();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    for (int i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = chars[i];
        length += 3 * ((c == u'<') | (c == u'>')) + 4 * (c == u'&');
    }
    if (!fits(length))
        return false;
    if (length == text.size()) {
        appendLatin1(text);
        return true;
    }
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': m_out += "&lt;"; break;
        case '>': m_out += "&gt;"; break;
        case '&': m_out += "&amp;"; break;
        default: m_out += c.unicode() < 0x100 ? char(c.unicode()) : '?'; break;
        }
    }
    return true;
}

bool ConfigXmlWriter::fits(qint64 bytes)
{
    if (bytes <= maxTextSize - m_out.size())
        return true;
    return refuse(QStringLiteral("settings tree text larger than %1 bytes: not written").arg(maxTextSize));
}

bool ConfigXmlWriter::refuse(const QString &reason)
{
    qWarning("%s", qPrintable(reason));
    m_out.clear();
    return false;
}

void writeBytes(QTextStream &stream, const QByteArray &bytes)
{
    if (QIODevice *device = stream.device()) {
        stream.flush();
        device->write(bytes);
    } else {
        stream << QString::fromLatin1(bytes);
    }
}

// Decodes the entities of a value element's text in place and returns the
// decoded length. "&lt;", "&gt;" and "&amp;" become their characters, any
// other entity is dropped whole, and an "&" without a later ";" drops the
// rest of the text.
int decodeText(char *text, int length)
{
    char *target = text;
    const char *source = text;
    const char *end = text + length;
    while (source < end) {
        if (*source != '&') {
            *target++ = *source++;
            continue;
        }
        const char *semicolon = static_cast<const char *>(
            std::memchr(source + 1, ';', size_t(end - source - 1)));
        if (!semicolon)
            break;
        const char *name = source + 1;
        const size_t nameLength = size_t(semicolon - name);
        if (nameLength == 2 && std::memcmp(name, "lt", 2) == 0)
            *target++ = '<';
        else if (nameLength == 2 && std::memcmp(name, "gt", 2) == 0)
            *target++ = '>';
        else if (nameLength == 3 && std::memcmp(name, "amp", 3) == 0)
            *target++ = '&';
        source = semicolon + 1;
    }
    return int(target - text);
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the bytes from text to end, all that comes before the first
// element, are an XML file's prolog at most: white space and declarations
// ("<?xml version="1.0"?>"), each closed by its own "?>".
bool isProlog(const char *text, const char *end)
{
    static const char close[] = "?>";
    for (;;) {
        while (text < end && isWhiteSpace(*text))
            ++text;
        if (text == end)
            return true;
        if (end - text < 2 || text[0] != '<' || text[1] != '?')
            return false;
        const char *closing = std::search(text + 2, end, close, close + 2);
        if (closing == end)
            return false;
        text = closing + 2;
    }
}

// The reader's state machine, one character at a time over a private
// 8-bit copy of the text.
class ConfigXmlReader
{
public:
    ConfigXmlReader(char *text, int length) : m_text(text), m_length(length) {}
    ~ConfigXmlReader()
    {
        for (ConfigXmlNode *element : m_strays)
            delete element;
    }

    ConfigXmlNode *read();
    // After read: whether the text was one whole element tree, every element
    // closed by an end tag of its own name, nothing but a prolog (isProlog)
    // before the first element and nothing but white space after its end.
    bool wasWhole() const { return m_whole && m_rootClosed; }

private:
    enum class State { Outside, InTag, BetweenTags, AfterLess, InCloseTag };

    QString cut(int begin, int end) const
    {
        return QString::fromLatin1(m_text + begin, end - begin);
    }
    // Both false when the element would nest deeper than configXmlMaxDepth.
    bool selfClosingTag(int end);
    bool openTag(int end);
    // False when reading stops (a close tag with no open element).
    bool closeTag(int end);
    ConfigXmlNode *refuseDeepNesting();

    char *m_text;
    int m_length;
    State m_state = State::Outside;
    ConfigXmlNode *m_current = nullptr;
    // The level of m_current below its root.
    int m_depth = 0;
    ConfigXmlNode *m_result = nullptr;
    bool m_pendingText = false;
    int m_mark = 0;
    int m_textBegin = 0;
    int m_textEnd = 0;
    bool m_whole = true;
    bool m_rootClosed = false;
    // Elements that stand alone besides the result: freed at the end.
    std::vector<ConfigXmlNode *> m_strays;
};

bool ConfigXmlReader::selfClosingTag(int end)
{
    if (m_current && m_depth + 1 > configXmlMaxDepth)
        return false;
    const QString name = cut(m_mark, end).trimmed();
    if (m_current)
        m_current->addChild(name);
    else
        m_whole = false; // an element beside the root
    m_pendingText = false;
    return true;
}

bool ConfigXmlReader::openTag(int end)
{
    const int depth = m_current ? m_depth + 1 : 0;
    if (depth > configXmlMaxDepth)
        return false;
    const QString name = cut(m_mark, end);
    ConfigXmlNode *element;
    if (m_current) {
        element = m_current->addChild(name);
    } else {
        element = ConfigXmlNode::createRoot(name);
        if (m_result) {
            m_strays.push_back(element);
        } else {
            m_result = element;
            // The text before the root's "<", untouched as yet.
            if (!isProlog(m_text, m_text + m_mark - 1))
                m_whole = false;
        }
    }
    m_current = element;
    m_depth = depth;
    m_pendingText = true;
    return true;
}

bool ConfigXmlReader::closeTag(int end)
{
    if (!m_current)
        return false;
    if (cut(m_mark, end) != m_current->content)
        m_whole = false;
    if (m_pendingText) {
        char *text = m_text + m_textBegin;
        const int length = decodeText(text, m_textEnd - m_textBegin);
        m_current->addText(QString::fromLatin1(text, length));
    }
    m_current = m_current->parent;
    --m_depth;
    m_pendingText = false;
    if (!m_current)
        m_rootClosed = true;
    return true;
}

ConfigXmlNode *ConfigXmlReader::refuseDeepNesting()
{
    qWarning("settings text nests deeper than %d levels: not read", configXmlMaxDepth);
    delete std::exchange(m_result, nullptr);
    return nullptr;
}

ConfigXmlNode *ConfigXmlReader::read()
{
    for (int i = 0; i < m_length; ++i) {
        const char c = m_text[i];
        if (m_rootClosed && !isWhiteSpace(c))
            m_whole = false;
        switch (m_state) {
        case State::Outside:
            if (c == '<') {
                m_mark = i + 1;
                m_state = State::InTag;
            }
            break;
        case State::InTag:
            if (c == '?') {
                m_state = State::Outside;
            } else if (c == '/') {
                if (!selfClosingTag(i))
                    return refuseDeepNesting();
                m_state = State::BetweenTags;
            } else if (c == '>') {
                if (!openTag(i))
                    return refuseDeepNesting();
                m_mark = i + 1;
                m_state = State::BetweenTags;
            }
            break;
        case State::BetweenTags:
            if (c == '<') {
                m_textBegin = m_mark;
                m_textEnd = i;
                m_mark = i + 1;
                m_state = State::AfterLess;
            }
            break;
        case State::AfterLess:
            if (c == '/') {
                m_mark = i + 1;
                m_state = State::InCloseTag;
            } else {
                m_state = State::InTag;
            }
            break;
        case State::InCloseTag:
            if (c == '>') {
                if (!closeTag(i))
                    return std::exchange(m_result, nullptr);
                m_mark = i + 1;
                m_state = State::BetweenTags;
            }
            break;
        }
    }
    return std::exchange(m_result, nullptr);
}

} // namespace

void writeConfigXmlNode(QTextStream &stream, ConfigXmlNode *node, int depth)
{
    ConfigXmlWriter writer;
    if (writer.write(node, depth))
        writeBytes(stream, writer.text());
}

void writeConfigXml(QTextStream &stream, ConfigXmlNode *root)
{
    writeConfigXmlNode(stream, root, 0);
}

QByteArray configXmlText(const ConfigXmlNode *root)
{
    ConfigXmlWriter writer;
    writer.write(root, 0);
    return writer.text();
}

bool writeConfigXml(QIODevice *device, const ConfigXmlNode *root)
{
    ConfigXmlWriter writer;
    if (!writer.write(root, 0))
        return false;
    return device->write(writer.text()) == writer.text().size();
}

ConfigXmlNode *parseConfigXml(const char *data, size_t size)
{
    if (size == 0 || size > size_t(std::numeric_limits<int>::max()))
        return nullptr;
    QByteArray copy(data, int(size));
    ConfigXmlReader reader(copy.data(), copy.size());
    return reader.read();
}

ConfigXmlNode *parseWholeConfigXml(const QByteArray &latin1)
{
    if (latin1.isEmpty())
        return nullptr;
    QByteArray copy(latin1);
    ConfigXmlReader reader(copy.data(), copy.size());
    std::unique_ptr<ConfigXmlNode> root(reader.read());
    return reader.wasWhole() ? root.release() : nullptr;
}

ConfigXmlNode *parseConfigXml(const QByteArray &latin1)
{
    return parseConfigXml(latin1.constData(), size_t(latin1.size()));
}

ConfigXmlNode *parseConfigXml(QIODevice *device)
{
    return parseConfigXml(device->readAll());
}

ConfigXmlNode *parseConfigXml(QTextStream &stream)
{
    if (QIODevice *device = stream.device()) {
        // Take the bytes from where the stream stands, whatever it has
        // buffered ahead.
        if (!device->isSequential()) {
            const qint64 position = stream.pos();
            if (position >= 0)
                device->seek(position);
        }
        return parseConfigXml(device);
    }
    return parseConfigXml(stream.readAll().toLatin1());
}

QString intListToConfigText(const std::vector<int> &list)
{
    QStringList parts;
    parts.reserve(int(list.size()));
    for (int value : list)
        parts.append(QString::number(value, 10));
    return parts.join(QLatin1Char(','));
}

QString floatListToConfigText(const std::vector<float> &list)
{
    QStringList parts;
    parts.reserve(int(list.size()));
    for (float value : list)
        parts.append(QString::number(double(value), 'g', 6));
    return parts.join(QLatin1Char(','));
}

QString stringListToConfigText(const QStringList &list)
{
    QStringList parts;
    parts.reserve(list.size());
    for (QString item : list) {
        item.replace(QLatin1Char('"'), QLatin1String("\"\""));
        parts.append(QLatin1Char('"') + item + QLatin1Char('"'));
    }
    return parts.join(QLatin1Char(';'));
}

std::vector<int> configTextToIntList(const QString &text)
{
    std::vector<int> list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive))
        list.push_back(part.toInt(nullptr, 10));
    return list;
}

std::vector<float> configTextToFloatList(const QString &text)
{
    std::vector<float> list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive))
        list.push_back(Latin1Text::toFloat(part));
    return list;
}

QStringList configTextToStringList(const QString &text)
{
    enum class State { Outside, InItem, AfterQuote };
    State state = State::Outside;
    QStringList list;
    QString item;
    for (const QChar c : text) {
        switch (state) {
        case State::Outside:
            if (c == QLatin1Char('"')) {
                item.clear();
                state = State::InItem;
            }
            break;
        case State::InItem:
            if (c == QLatin1Char('"'))
                state = State::AfterQuote;
            else
                item += c;
            break;
        case State::AfterQuote:
            if (c == QLatin1Char('"')) {
                item += c;
                state = State::InItem;
            } else if (c == QLatin1Char(';')) {
                list.append(item);
                state = State::Outside;
            } else {
                // Text the writer never makes: the item is dropped and the
                // characters up to the next quote are skipped.
                state = State::Outside;
            }
            break;
        }
    }
    if (state != State::Outside)
        list.append(item);
    return list;
}
