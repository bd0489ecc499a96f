/*
 * Tests the lenient reader parseConfigXml against a table of texts and the tree dumps they must
 * give. In the expected dumps, an element is shown as its name followed by its children in
 * brackets, a text appears in quotes, and "null" means no tree. The table pins down how far the
 * reader bends: close tags are not compared, what follows the root is dropped, and comments and
 * processing instructions are not parsed as such. Further tests cover parent links, Latin-1
 * decoding and streams. They also cover the strict parseWholeConfigXml, which must agree with the
 * lenient reader wherever it gives a tree, and the nesting limit.
 */
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "messagecapture.h"
#include "treedump.h"

#include <QBuffer>
#include <QString>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

// A label for messages, the input text and the expected dump.
struct ReaderCase
{
    const char *what;
    const char *text;
    const char *tree;
};

// Among the rules shown here: a lone self-closing tag gives no tree, only the three entities &lt;
// &amp; &gt; are decoded, attributes stay part of the name, and text beside child elements is
// dropped. A comment opens a level named after its inside unless it contains a slash, which makes
// it self-closing.
const ReaderCase readerCases[] = {
    {"empty text", "", "null"},
    {"only white space", " \n\t", "null"},
    {"written form", "<GlobalConfig>\n\t<Demo>0</Demo>\n\t<Language>en</Language>\n</GlobalConfig>\n",
     "GlobalConfig[Demo['0'],Language['en']]"},
    {"declaration skipped", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>1</a>\n", "a['1']"},
    {"only a self-closing tag", "<a/>", "null"},
    {"self-closing child", "<r><c/></r>", "r[c[]]"},
    {"self-closing name trimmed", "<r>< c \t/></r>", "r[c[]]"},
    {"open directly closed", "<a></a>", "a['']"},
    {"close tag names not compared", "<a><b>1</c></d>", "a[b['1']]"},
    {"ends inside an element", "<a><b>1</b><c>x", "a[b['1'],c[]]"},
    {"second root dropped", "<a>1</a>\n<b>2</b>", "a['1']"},
    {"stray close tag stops", "<a>1</a></x><b>2</b>", "a['1']"},
    {"close tag before any open tag is a self-closing tag", "</x><a>1</a>", "a['1']"},
    {"text around children dropped", "<a>xx<b>1</b>yy</a>", "a[b['1']]"},
    {"white space kept in text", "<a> x \n\ty </a>", "a[' x \n\ty ']"},
    {"name keeps blanks", "<a >1</a >", "a ['1']"},
    {"attribute part of the name", "<a b=\"1\">x</a>", "a b=\"1\"['x']"},
    {"three entities", "<a>&lt;&amp;&gt;</a>", "a['<&>']"},
    {"unknown entity dropped whole", "<a>x&quot;y</a>", "a['xy']"},
    {"bare ampersand drops the rest", "<a>x&y</a>", "a['x']"},
    {"ampersand after entity", "<a>&amp;&lt;x&</a>", "a['&<x']"},
    {"character reference dropped", "<a>1&#65;2</a>", "a['12']"},
    {"processing instruction then open tag", "<a><?p x?><b>1</b></a>", "a[b['1']]"},
    {"processing instruction then close tag", "<a><b><?p?></b></a>", "a[b[[]]]"},
    {"comment opens a level", "<a><!-- c --><b>1</b></a>", "a[!-- c --[b['1']]]"},
    {"comment with slash self-closes", "<a><!-- c/d --><b>1</b></a>", "a[!-- c[],b['1']]"},
    {"character after less-than not tested: >", "<r><>x>1</r>", "r[>x['1']]"},
    {"character after less-than not tested: ?", "<r><?x>1</r>", "r[?x['1']]"},
    {"empty tag name", "<>x</>", "['x']"},
    {"nested values", "<r><a><b>1</b><c>2</c></a></r>", "r[a[b['1'],c['2']]]"},
    {"question mark abandons before root", "<x?<a>1</a>", "a['1']"},
    {"lone less-than", "<", "null"},
    {"open tag without end", "<a", "null"},
    {"close tag without end", "<a></a", "a[]"},
};

class ReaderCases : public testing::TestWithParam<ReaderCase>
{
};

// Each case is parsed from its bytes and its dump compared as a whole.
TEST_P(ReaderCases, BuildsTheTreeTheRulesGive)
{
    const ReaderCase &c = GetParam();
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(QByteArray(c.text)));
    EXPECT_EQ(dumpTree(root.get()), c.tree) << c.what;
}

// Builds a parameter name from the case. The index prefix keeps names unique, and every character
// that is not a letter or digit becomes '_', since test names allow only those; for example, case
// 0 becomes "0_empty_text". The cast to unsigned char keeps isalnum defined for bytes above 0x7f.
std::string caseName(const testing::TestParamInfo<ReaderCase> &info)
{
    std::string name = std::to_string(info.index) + "_" + info.param.what;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ReaderCases, testing::ValuesIn(readerCases), caseName);

TEST(ConfigXmlReader, ParentsLinkBackAndTextsAreLatin1)
{
    // Each byte above 0x7f is taken as one Latin-1 character.
    std::unique_ptr<ConfigXmlNode> root(parseConfigXml(QByteArray("<r><a>\xe9\xff</a></r>")));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent, nullptr);
    ConfigXmlNode *a = root->findChild("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent, root.get());
    // The text child links back to its element.
    EXPECT_EQ(a->children.front()->parent, a);
    EXPECT_EQ(a->children.front()->content, QString::fromLatin1("\xe9\xff"));
}

TEST(ConfigXmlReader, ReadsStreamsOverDevicesAndStrings)
{
    QByteArray bytes("<r><a>\xe9</a></r>\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // No codec is set, yet the Latin-1 byte must still come back as that one character.
    QTextStream deviceStream(&buffer);
    std::unique_ptr<ConfigXmlNode> fromDevice(parseConfigXml(deviceStream));
    ASSERT_TRUE(fromDevice);
    EXPECT_EQ(fromDevice->getString("a"), QString::fromLatin1("\xe9"));

    // From where the stream stands, although it has read ahead.
    QByteArray withHeader("header line\n<r><a>\xe9</a></r>\n");
    QBuffer headed(&withHeader);
    headed.open(QIODevice::ReadOnly);
    QTextStream headedStream(&headed);
    // Set so the header line is decoded as Latin-1 too.
    headedStream.setCodec("ISO-8859-1");
    // readLine consumes the header, and the stream buffers past it.
    EXPECT_EQ(headedStream.readLine(), "header line");
    std::unique_ptr<ConfigXmlNode> afterHeader(parseConfigXml(headedStream));
    ASSERT_TRUE(afterHeader);
    EXPECT_EQ(afterHeader->getString("a"), QString::fromLatin1("\xe9"));

    // A character beyond Latin-1 turns into "?".
    QString text = QString::fromUtf8("<r><a>x\u20acy</a></r>");
    QTextStream stringStream(&text);
    std::unique_ptr<ConfigXmlNode> fromString(parseConfigXml(stringStream));
    ASSERT_TRUE(fromString);
    // Only that character is replaced; its neighbours are kept.
    EXPECT_EQ(fromString->getString("a"), QString("x?y"));
}

// The whole-text reader gives the same tree as the reader, but only of a
// text that is one whole element tree, with nothing but white space and
// declarations before it; a preset cut short, spliced or trailing other
// text gives nothing rather than the part the rules make of it.
TEST(ConfigXmlReader, WholeTextsOnlyGiveATree)
{
    // Strictness shown by the table: close tags must match their open tags, only white space may
    // follow the root, only white space and closed <?...?> declarations may precede it, and a
    // comment or self-closing tag before the root is refused.
    const struct
    {
        const char *what;
        QByteArray text;
        bool whole;
    } cases[] = {
        {"written form", "<Config>\n\t<Info>\n\t\t<a>1</a>\n\t</Info>\n</Config>\n", true},
        {"declaration before, white space after", "<?xml version=\"1.0\"?>\n<a>1</a>\n\t \r\n", true},
        {"self-closing child", "<r><c/></r>", true},
        {"names with blanks", "<r><digital SPDIF>2</digital SPDIF></r>", true},
        {"empty text", "", false},
        {"cut inside a value", "<r><a>1</a><b>2", false},
        {"cut inside a tag", "<r><a>1</a></r", false},
        {"cut after a child", "<r><a>1</a>\n", false},
        {"close tag of another name", "<r><a>1</b></r>", false},
        {"close tags swapped", "<r><a><b>1</a></b></r>", false},
        {"second root", "<a>1</a>\n<b>2</b>\n", false},
        {"text after the root", "<a>1</a>\nx", false},
        {"stray close tag after the root", "<a>1</a></a>", false},
        {"only a self-closing tag", "<a/>", false},
        {"binary bytes", QByteArray("\x89PNG\r\n\x1a\n\x00<\x01>\xff</\x02>", 17), false},
        {"two declarations before", "<?xml version=\"1.0\"?>\n<?style a?>\n<a>1</a>\n", true},
        {"text before the root", "garbage text here <a>1</a>\n", false},
        {"text between declaration and root", "<?xml version=\"1.0\"?>x\n<a>1</a>\n", false},
        {"declaration not closed", "<?xml version=\"1.0\"\n<a>1</a>\n", false},
        {"self-closing tag before the root", "<b/>\n<a>1</a>\n", false},
        {"comment before the root", "<!-- a -->\n<a>1</a>\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray &text = c.text;
        std::unique_ptr<ConfigXmlNode> whole(parseWholeConfigXml(text));
        // The whole-text reader must give a tree exactly when the case is marked whole.
        EXPECT_EQ(whole != nullptr, c.whole);
        if (whole) {
            std::unique_ptr<ConfigXmlNode> lenient(parseConfigXml(text));
            // When it does give a tree, it must be the same tree the lenient reader gives.
            EXPECT_EQ(dumpTree(whole.get()), dumpTree(lenient.get()));
        }
    }
}

// The piece concatenated count times; a count of 0 gives an empty text.
QByteArray repeated(const char *piece, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The reader takes elements down to configXmlMaxDepth levels below the root
// and refuses a text that nests deeper as a whole, with a warning.
TEST(ConfigXmlReader, NestingBeyondTheLimitIsRefused)
{
    const int limit = configXmlMaxDepth;
    struct Case
    {
        const char *what;
        QByteArray text;
        // For example, "<a><a>" reads as a root with one child, which is depth 1.
        int depth; // of the deepest element read; -1: refused
    };
    // limit+1 open tags are the root plus limit levels below it, which is accepted; one more tag
    // is refused. 5000 closed sibling branches still reach only r, a, b, which is depth 2. A
    // single deep branch is refused even after a shallow one.
    const Case cases[] = {
        {"open tags down to the limit", repeated("<a>", limit + 1), limit},
        {"one level more", repeated("<a>", limit + 2), -1},
        {"closed down to the limit",
         repeated("<a>", limit + 1) + "1" + repeated("</a>", limit + 1), limit},
        {"closed levels do not add up", "<r>" + repeated("<a><b>1</b></a>", 5000) + "</r>", 2},
        {"self-closing tags down to the limit", repeated("<a>", limit) + "<b/><b/>", limit},
        {"self-closing tag one level more", repeated("<a>", limit + 1) + "<b/>", -1},
        {"deep in a later branch",
         "<r><a>1</a>" + repeated("<a>", limit) + "<b>1</b>" + repeated("</a>", limit) + "</r>", -1},
        {"200000 levels", repeated("<a>", 200000), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Collects warnings, so each refused text can be checked for exactly one.
        MessageCapture messages;
        std::unique_ptr<ConfigXmlNode> root(parseConfigXml(c.text));
        if (c.depth < 0) {
            EXPECT_EQ(root, nullptr);
            ASSERT_EQ(messages.lines().size(), 1);
            EXPECT_EQ(messages.lines().front(),
                      QStringLiteral("settings text nests deeper than %1 levels: not read").arg(limit));
            continue;
        }
        ASSERT_TRUE(root);
        EXPECT_TRUE(messages.lines().isEmpty());
        // Follows the last child down while it is an element; a text child ends the walk, so the
        // final "1" does not count.
        int depth = 0;
        for (const ConfigXmlNode *node = root.get(); !node->children.empty() && !node->children.back()->isText;
             node = node->children.back())
            ++depth;
        EXPECT_EQ(depth, c.depth);
    }
}

} // namespace
