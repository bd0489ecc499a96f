#include "application/layerconnections.h"
#include "datamodel/colorpalettes.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "hardware/boarddisplay.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

namespace {

// Start-up's connections reach the layers that answer them: the colour
// settings end at the preset manager's palettes, and the board layer sees
// the screen's rotation.
TEST(LayerConnections, LowerLayersReachTheirAnswersAfterStartUpConnectsThem)
{
    connectLayers();
    InstrumentColorAttribute bar;
    bar.init(nullptr, "NormalColorIndex", "Normal Color", 15);
    IdentifierColorAttribute group;
    group.init(nullptr, "IdentifierColorIndex", "Identifier Color", 2);
    EXPECT_EQ(bar.maximum, 31);
    EXPECT_EQ(group.maximum, 9);
    const int savedRotation = screenRotation;
    screenRotation = 1;
    ASSERT_NE(BoardDisplay::instance(), nullptr);
    EXPECT_EQ(BoardDisplay::instance()->rotation(), 1);
    screenRotation = savedRotation;
    BoardDisplay::install(nullptr);
    ColorPalettes::install(nullptr);
}

} // namespace
