#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "treedump.h"

#include <QBuffer>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ConfigXmlNode> root(const char *name)
{
    return std::unique_ptr<ConfigXmlNode>(ConfigXmlNode::createRoot(name));
}

TEST(ConfigXmlWriter, WritesTheLayout)
{
    auto empty = root("GlobalConfig");
    EXPECT_EQ(configXmlText(empty.get()), "<GlobalConfig></GlobalConfig>\n");

    auto settings = root("GlobalConfig");
    settings->addValue("Demo", "0");
    settings->addValue("Language", "en");
    ConfigXmlNode *group = settings->addChild("Group");
    group->addChild("Empty");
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
    settings->addValue("a", "x<y & \"z\" > 'w'");
    EXPECT_EQ(configXmlText(settings.get()),
              "<r>\n\t<a>x&lt;y &amp; \"z\" &gt; 'w'</a>\n</r>\n");
}

TEST(ConfigXmlWriter, RoundTripsTextsAndNamesUnchanged)
{
    const QString texts[] = {"", " lead and trail \n", "a<b&c>d", "&amp;", "\t\n",
                             QString::fromLatin1("\xe9\xe0\xb5\xff")};
    for (const QString &text : texts) {
        auto settings = root("r");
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
    stream.setCodec("UTF-8");
    writeConfigXml(stream, settings.get());
    stream.flush();
    EXPECT_EQ(bytes, QByteArray("<r>\n\t<a>\xe9?</a>\n</r>\n"));

    QString text;
    QTextStream textStream(&text);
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
    writeConfigXmlNode(stream, group, 1);
    stream.flush();
    EXPECT_EQ(text, "\n\t<g>\n\t\t<a>1</a>\n\t</g>");
}

} // namespace
