/*
 * Checks that start-up's layer wiring leaves each service reachable through its instance(). The
 * test calls connectLayers once, then reads values through each instance, and finally calls
 * disconnectLayers so the global registries are empty again for later tests in the same binary.
 */
#include "application/layerconnections.h"
#include "application/screenshotviewservices.h"
#include "support/disconnectlayers.h"
#include "config/channelmode/loudnesstypeweightings.h"
#include "config/channelmode/tracklayoutlookup.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/loudnesstype/instrumentballistik.h"
#include "config/loudnesstype/loudnesstypehost.h"
#include "config/presetdomains.h"
#include "config/presetgroupfactory.h"
#include "config/presetprocessorreset.h"
#include "datamodel/colorpalettes.h"
#include "dsp/dspconfiguration.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspfpga.h"
#include "dsp/dspmeterscales.h"
#include "dsp/dspprograms.h"
#include "hardware/board/dspcontrollerhost.h"
#include "hardware/board/presetgroupdomains.h"
#include "hardware/boarddisplay.h"
#include "instrument/barblockgeometry.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentviewfactory.h"
#include "instrumentview/instrumentviewhost.h"
#include "menubase/menupages.h"
#include "menubase/scaledisplaynames.h"
#include "menu/registryscaledisplaynames.h"
#include "instrumentview/statuspagesources.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

namespace {

// Start-up's connections reach the layers that answer them: the colour
// settings see the preset manager's palettes, and the board layer sees the
// screen's rotation.
TEST(LayerConnections, LowerLayersReachTheirAnswersAfterStartUpConnectsThem)
{
    // Every instance() read below depends on this call having run first.
    connectLayers();
    ASSERT_NE(ColorPalettes::instance(), nullptr);
    EXPECT_EQ(ColorPalettes::instance()->instrumentColorCount(), 32);
    EXPECT_EQ(ColorPalettes::instance()->identifierColorCount(), 10);
    // screenRotation is a process-wide global that BoardDisplay::rotation() is expected to report.
    // It is saved and put back so the value 1 does not leak into other tests.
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
    // The status page must show the same preset name that configManager holds, not a copy that
    // could drift.
    EXPECT_EQ(StatusPageSources::instance()->loadedPresetName(), configManager.loadedPresetName());
    // The processor controller answers both the preset manager's reset and
    // the FPGA objects.
    EXPECT_EQ(PresetProcessorReset::instance(), &dspControllerInstance());
    // Both lookups must yield the one controller object, so a reset from the preset manager and
    // the FPGA objects act on the same instance.
    EXPECT_EQ(DspControllerHost::instance(), &dspControllerInstance());
    // Flags are collected in one array so a failure names the entry by its position. For example,
    // "connection 12" is ScreenshotViewServices, the last of the 13 entries.
    const bool connected[] = {
        PresetGroupFactory::instance() != nullptr, PresetDomains::instance() != nullptr,
        PresetGroupDomains::instance() != nullptr, LoudnessTypeHost::instance() != nullptr,
        LoudnessTypeWeightings::instance() != nullptr, DspConfiguration::instance() != nullptr,
        DspFpga::instance() != nullptr, DspMeterScales::instance() != nullptr,
        DspPrograms::instance() != nullptr, BarBlockGeometryFactory::instance() != nullptr,
        InstrumentViewHost::instance() != nullptr, InstrumentViewFactory::instance() != nullptr,
        ScreenshotViewServices::instance() != nullptr,
    };
    // sizeof connected / sizeof *connected counts the initialiser's entries, so adding a flag
    // needs no change here.
    for (size_t i = 0; i < sizeof connected / sizeof *connected; ++i)
        EXPECT_TRUE(connected[i]) << "connection " << i;
    EXPECT_NE(MenuPages::instance(), nullptr);
    EXPECT_NE(GroupMenus::instance(), nullptr);
    EXPECT_NE(LoudnessMenuFields::instance(), nullptr);
    // The menus' scale lists show the names the scale registry gives.
    EXPECT_NE(dynamic_cast<const RegistryScaleDisplayNames *>(ScaleDisplayNames::instance()), nullptr);
    // ScreenshotViewServices is also installed with null here, so later tests start without it
    // whatever disconnectLayers clears.
    disconnectLayers();
    ScreenshotViewServices::install(nullptr);
}

} // namespace
