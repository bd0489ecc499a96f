#include "application/layerconnections.h"
#include "datamodel/colorpalettes.h"
#include "hardware/boarddisplay.h"
#include "menubase/menupages.h"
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
    EXPECT_NE(MenuPages::instance(), nullptr);
    MenuPages::install(nullptr);
    BoardDisplay::install(nullptr);
    ColorPalettes::install(nullptr);
}

} // namespace
