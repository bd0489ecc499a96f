/*
 * Tests the writers configXmlText, writeConfigXml and writeConfigXmlNode. Each element goes on its
 * own line indented by tabs, and a value element or empty element goes on one line as an open and
 * a close tag. Only <, & and > are escaped, output is Latin-1 with '?' for any other character,
 * and the text reads back into the same tree. A subtree written at some depth starts with a
 * newline and that many tabs. Trees deeper than the reader's limit, counted from that starting
 * depth, give a warning and no output.
 */
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "messagecapture.h"
#include "treedump.h"

#include <QBuffer>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An owned root element of the given name.
std::unique_ptr<ConfigXmlNode> root(const char *name)
{
    return std::unique_ptr<ConfigXmlNode>(ConfigXmlNode::createRoot(name));
}

TEST(ConfigXmlWriter, WritesTheLayout)
{
    auto empty = root("GlobalConfig");
    // A childless root is written as open and close tag on one line, followed by a newline.
    EXPECT_EQ(configXmlText(empty.get()), "<GlobalConfig></GlobalConfig>\n");

    auto settings = root("GlobalConfig");
    settings->addValue("Demo", "0");
    settings->addValue("Language", "en");
    ConfigXmlNode *group = settings->addChild("Group");
    group->addChild("Empty");
    // A value with empty text is written just like an element with no children.
    group->addValue("Value", "");
    EXPECT_EQ(configXmlText(settings.get()),
              "<GlobalConfig>\n"
              "\t<Demo>0</Demo>\n"
              "\t<Language>en</Language>\n"
              "\t<Group>\n"
              "\t\t<Empty></Empty>\n"
              "\t\t<Value></Value>\n"
              "\t</Group>\n"
              "</GlobalConfig>\n");
}

TEST(ConfigXmlWriter, EscapesOnlyTheThreeCharacters)
{
    auto settings = root("r");
    // Quotes and apostrophes pass through unchanged.
    settings->addValue("a", "x<y & \"z\" > 'w'");
    EXPECT_EQ(configXmlText(settings.get()),
              "<r>\n\t<a>x&lt;y &amp; \"z\" &gt; 'w'</a>\n</r>\n");
}

TEST(ConfigXmlWriter, RoundTripsTextsAndNamesUnchanged)
{
    // These include leading and trailing blanks and newlines, a text that looks like an entity
    // (written as "&amp;amp;" and read back as "&amp;"), and high Latin-1 characters.
    const QString texts[] = {"", " lead and trail \n", "a<b&c>d", "&amp;", "\t\n",
                             QString::fromLatin1("\xe9\xe0\xb5\xff")};
    for (const QString &text : texts) {
        auto settings = root("r");
        // The name's trailing blank survives, since the reader keeps blanks in names.
        settings->addValue("Key ", text);
        std::unique_ptr<ConfigXmlNode> back(parseConfigXml(configXmlText(settings.get())));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getString("Key ", "default"), text);
        EXPECT_EQ(dumpTree(back.get()), dumpTree(settings.get()));
    }
}

TEST(ConfigXmlWriter, WritesLatin1BytesThroughAStreamWhateverTheCodec)
{
    auto settings = root("r");
    settings->addValue("a", QString::fromLatin1("\xe9") + QChar(0x20ac));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    // Even with UTF-8 set, the bytes are Latin-1: é as one byte and the character beyond Latin-1
    // as '?'.
    stream.setCodec("UTF-8");
    writeConfigXml(stream, settings.get());
    stream.flush();
    EXPECT_EQ(bytes, QByteArray("<r>\n\t<a>\xe9?</a>\n</r>\n"));

    QString text;
    QTextStream textStream(&text);
    // Into a QString, the same text arrives as Latin-1 characters.
    writeConfigXml(textStream, settings.get());
    textStream.flush();
    EXPECT_EQ(text, QString::fromLatin1("<r>\n\t<a>\xe9?</a>\n</r>\n"));
}

TEST(ConfigXmlWriter, WritesASubtreeAtItsDepth)
{
    auto settings = root("r");
    ConfigXmlNode *group = settings->addChild("g");
    group->addValue("a", "1");
    QString text;
    QTextStream stream(&text);
    // At depth 1 the subtree starts with a newline and one tab, and its children get two tabs. No
    // newline follows the close tag; the top-level writer adds that.
    writeConfigXmlNode(stream, group, 1);
    stream.flush();
    EXPECT_EQ(text, "\n\t<g>\n\t\t<a>1</a>\n\t</g>");
}

// A chain of elements named "a", the deepest one depth levels below the
// root, holding the text "1".
std::unique_ptr<ConfigXmlNode> chain(int depth)
{
    // chain(0) is a single "a" holding "1".
    auto top = root("a");
    ConfigXmlNode *node = top.get();
    for (int level = 0; level < depth; ++level)
        node = node->addChild("a");
    node->addText("1");
    return top;
}

// The writer takes what the reader takes: a tree nesting deeper than
// configXmlMaxDepth (counted from the depth it is written at) is refused
// whole, with a warning, and nothing is written. Below the limit the text is
// the usual layout and reads back as the same tree.
TEST(ConfigXmlWriter, TreesNestingBeyondTheLimitAreNotWritten)
{
    const int limit = configXmlMaxDepth;
    struct Case
    {
        int depth;
        int startDepth;
        bool written;
    };
    // Depth counts from the start depth, so limit levels written at depth 1 put the deepest
    // element one past the limit and are refused, while limit-1 levels are accepted.
    const Case cases[] = {
        {limit, 0, true},
        {limit + 1, 0, false},
        {limit - 1, 1, true},
        {limit, 1, false},
        {60000, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " written at " << c.startDepth);
        const auto tree = chain(c.depth);
        const QString warning = QStringLiteral("settings tree nests deeper than %1 levels: not written").arg(limit);
        MessageCapture messages;
        QString streamed;
        QTextStream stream(&streamed);
        writeConfigXmlNode(stream, tree.get(), c.startDepth);
        stream.flush();
        if (!c.written) {
            EXPECT_TRUE(streamed.isEmpty());
            QStringList warnings{warning};
            // At depth 0, configXmlText and writeConfigXml are refused as well. Each call warns
            // once, giving three identical warnings, and writeConfigXml returns false with the
            // buffer left empty.
            if (c.startDepth == 0) {
                EXPECT_TRUE(configXmlText(tree.get()).isEmpty());
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                EXPECT_FALSE(writeConfigXml(&buffer, tree.get()));
                EXPECT_TRUE(bytes.isEmpty());
                warnings << warning << warning;
            }
            EXPECT_EQ(messages.lines(), warnings);
            continue;
        }
        EXPECT_TRUE(messages.lines().isEmpty());
        // Line n holds n tabs and one open tag, the deepest line its text
        // and close tag; then the close tags, each on a line of its own.
        QByteArray expected;
        // For example, depth 1 at start 0 gives "<a>\n\t<a>1</a>\n</a>\n", and at start 1 the
        // lines shift one tab right with no final newline.
        for (int level = c.startDepth; level <= c.startDepth + c.depth; ++level)
            expected += (level > 0 ? "\n" : "") + QByteArray(level, '\t') + "<a>";
        expected += "1</a>";
        for (int level = c.startDepth + c.depth - 1; level >= c.startDepth; --level)
            expected += "\n" + QByteArray(level, '\t') + "</a>";
        if (c.startDepth == 0)
            expected += "\n";
        EXPECT_EQ(streamed.toLatin1(), expected);
        if (c.startDepth == 0) {
            // Below the limit, the written text reads back into a tree with the same dump.
            std::unique_ptr<ConfigXmlNode> back(parseConfigXml(configXmlText(tree.get())));
            EXPECT_EQ(dumpTree(back.get()), dumpTree(tree.get()));
        }
    }
}

} // namespace
