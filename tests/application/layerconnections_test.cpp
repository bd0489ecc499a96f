#include "application/layerconnections.h"
#include "config/channelmode/tracklayoutlookup.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/loudnesstype/instrumentballistik.h"
#include "datamodel/colorpalettes.h"
#include "hardware/boarddisplay.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrumentview/statuspagesources.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

namespace {

// Start-up's connections reach the layers that answer them: the colour
// settings see the preset manager's palettes, and the board layer sees the
// screen's rotation.
TEST(LayerConnections, LowerLayersReachTheirAnswersAfterStartUpConnectsThem)
{
    connectLayers();
    ASSERT_NE(ColorPalettes::instance(), nullptr);
    EXPECT_EQ(ColorPalettes::instance()->instrumentColorCount(), 32);
    EXPECT_EQ(ColorPalettes::instance()->identifierColorCount(), 10);
    const int savedRotation = screenRotation;
    screenRotation = 1;
    ASSERT_NE(BoardDisplay::instance(), nullptr);
    EXPECT_EQ(BoardDisplay::instance()->rotation(), 1);
    screenRotation = savedRotation;
    // The groups and the instrument model reach each other.
    EXPECT_NE(GroupInstruments::instance(), nullptr);
    EXPECT_NE(GroupInstrumentFactory::instance(), nullptr);
    EXPECT_NE(InstrumentGroupQueries::instance(), nullptr);
    EXPECT_NE(TrackLayoutLookup::instance(), nullptr);
    EXPECT_NE(InstrumentBallistik::instance(), nullptr);
    ASSERT_NE(StatusPageSources::instance(), nullptr);
    EXPECT_EQ(StatusPageSources::instance()->loadedPresetName(), "");
    BoardDisplay::install(nullptr);
    ColorPalettes::install(nullptr);
    GroupInstruments::install(nullptr);
    GroupInstrumentFactory::install(nullptr);
    InstrumentGroupQueries::install(nullptr);
    TrackLayoutLookup::install(nullptr);
    InstrumentBallistik::install(nullptr);
    StatusPageSources::install(nullptr);
}

} // namespace
