/*
 * Checks the built-in track layouts: there are eight, a name finds one only by exact,
 * case-sensitive match, a label's view index is its exact position in the layout's track order,
 * and saving a layout writes no child nodes. Each test first builds an InstrumentWorld.
 */
#include "config/channelmode/tracklayoutlookup.h"
#include "datamodel/configxmlnode.h"
#include "instrument/tracklayout.h"
#include "instrumentworld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TrackLayoutTest, EightLayoutsFoundByExactName)
{
    InstrumentWorld world;
    const std::vector<TrackLayout *> &layouts = TrackLayout::getTrackLayouts();
    ASSERT_EQ(layouts.size(), 8u);
    EXPECT_EQ(layouts[4]->name.getValue(), "5.1 Film");
    // Lookup is case-sensitive: "5.1 film" misses "5.1 Film", and an empty name finds nothing.
    EXPECT_EQ(TrackLayout::getByName("5.1 film"), nullptr);
    EXPECT_EQ(TrackLayout::getByName(""), nullptr);
    EXPECT_EQ(TrackLayout::getByName("7.1 DD TL2"), layouts[7]);
    // Layouts 7 and 8 share a description although their orders differ.
    EXPECT_EQ(layouts[6]->m_description, layouts[7]->m_description);
    EXPECT_NE(layouts[6]->m_tracks, layouts[7]->m_tracks);
    const TrackLayoutLookup &lookup = builtInTrackLayouts;
    // The builtInTrackLayouts lookup returns the same objects as the layout list.
    EXPECT_EQ(lookup.getByName("5.1 DTS"), layouts[2]);
}

TEST(TrackLayoutTest, ViewIndexIsTheTrackOfTheExactLabel)
{
    InstrumentWorld world;
    const struct
    {
        const char *layout;
        const char *label;
        int index;
    } cases[] = {
        {"5.1 SMPTE.TV", "LFE", 3}, {"5.1 SMPTE.FILM", "LFE", 5}, {"7.1 DD TL1", "LFE", 7},
        {"5.1 SMPTE.TV", "LF", -1}, {"7.1 SMPTE", "RC", 3},       {"5.1 WDR", "l", -1},
    };
    // LFE sits at 3, 5 or 7 depending on the layout; "LF", a prefix of LFE, and lowercase "l" both
    // give -1, so matching is whole-label and case-sensitive.
    for (const auto &c : cases)
        EXPECT_EQ(TrackLayout::getByName(c.layout)->getViewIndex(c.label), c.index) << c.layout << c.label;
    for (TrackLayout *layout : TrackLayout::getTrackLayouts())
        EXPECT_EQ(layout->getViewIndex("LF"), -1);
}

TEST(TrackLayoutTest, ALayoutWritesNothingOfItsOwn)
{
    InstrumentWorld world;
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("TrackLayout"));
    TrackLayout::getByName("5.1 DTS")->save(root.get());
    EXPECT_TRUE(root->children.empty());
    TrackLayout empty;
    // A default-built layout has no tracks, so every label gives -1.
    EXPECT_EQ(empty.getViewIndex("L"), -1);
}

} // namespace
