#include "config/configmanager.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ColorAttributes, LimitsEndAtTheLastPaletteEntry)
{
    InstrumentColorAttribute bar;
    bar.init(nullptr, "NormalColorIndex", "Normal Color", 15);
    IdentifierColorAttribute group;
    group.init(nullptr, "IdentifierColorIndex", "Identifier Color", 2);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, ConfigManager::getInstrumentColorCount() - 1);
    EXPECT_EQ(group.maximum, ConfigManager::getIdentifierColorCount() - 1);
    EXPECT_EQ(bar.value, 15);
    EXPECT_EQ(bar.defaultValue, 15);
    EXPECT_EQ(bar.unit, "");
    EXPECT_EQ(bar.getDisplayValue(), "15 ");
}

TEST(ColorAttributes, StoredAsTheIndexAndLoadedWithinThePalette)
{
    InstrumentColorAttribute bar;
    bar.init(nullptr, "OverColorIndex", "", 4);
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("R"));
    bar.save(root.get());
    EXPECT_EQ(configXmlText(root.get()), "<R>\n\t<OverColorIndex>4</OverColorIndex>\n</R>\n");
    std::unique_ptr<ConfigXmlNode> file(
        parseConfigXml(QByteArray("<R><OverColorIndex>40</OverColorIndex></R>")));
    bar.load(file.get());
    EXPECT_EQ(bar.value, ConfigManager::getInstrumentColorCount() - 1);
}

} // namespace
